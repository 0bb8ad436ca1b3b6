// SPDX-License-Identifier: MIT
#include <QApplication>

#include "app_id.h"
#include "gui/calculator.h"
#include "gui/identity.h"
#include "gui/translations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    gui::set_identity(QString::fromLatin1(app_id));
    gui::install_translations(application);
    gui::Calculator calculator;
    calculator.show();
    return QApplication::exec();
}
