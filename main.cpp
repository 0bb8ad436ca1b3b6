#include <QApplication>

#include "gui/calculator.h"
#include "gui/translations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    gui::install_translations(application);
    gui::Calculator calculator;
    calculator.show();
    return QApplication::exec();
}
