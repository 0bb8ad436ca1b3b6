// SPDX-License-Identifier: MIT
#include "gui/identity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "icon_pictures.h"

namespace gui {

namespace {

// The pixels are compiled in, so no image plugin, decoder or file is touched.
// No icon theme is asked either: parsing its index costs more than building
// the whole window, and ours installs the same picture. The pixmaps keep the
// pixels' format, the one X11's icon property takes, so nothing is converted
// when the window is created.
QIcon embedded_icon() {
    QIcon icon;
    for (const IconPicture& picture : icon_pictures) {
        const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.size,
                           picture.size, picture.size * 4, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    return icon;
}

}  // namespace

void set_identity(const QString& app_id) {
    QGuiApplication::setDesktopFileName(app_id);
    QGuiApplication::setWindowIcon(embedded_icon());
}

}  // namespace gui
