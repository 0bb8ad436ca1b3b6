// SPDX-License-Identifier: MIT
#include <QApplication>

#include "app_id.h"
#include "gui/calculator.h"
#include "gui/translations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Ties the window to the desktop entry (the Wayland app id, the icon).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(app_id));
    gui::install_translations(application);
    gui::Calculator calculator;
    calculator.show();
    return QApplication::exec();
}
