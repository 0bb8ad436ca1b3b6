#include <QApplication>

#include "gui/calculator.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    gui::Calculator calculator;
    calculator.show();
    return QApplication::exec();
}
