// SPDX-License-Identifier: MIT
#include "gui/identity.h"

#include <QGuiApplication>
#include <QIcon>

namespace gui {

void set_identity(const QString& app_id) {
    QGuiApplication::setDesktopFileName(app_id);
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(app_id, QIcon(QStringLiteral(":/icons/calculator.svg"))));
}

}  // namespace gui
