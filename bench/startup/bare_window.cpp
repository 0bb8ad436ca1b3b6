// SPDX-License-Identifier: MIT
// The floor for the calculator's start-up: what Qt itself costs for a window
// of the same make-up, without style sheets, fonts or calculation.

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(600, 600);
    auto* const central = new QWidget;
    window.setCentralWidget(central);
    auto* const box = new QVBoxLayout(central);
    box->addWidget(new QLineEdit);
    auto* const grid_widget = new QWidget;
    auto* const grid = new QGridLayout(grid_widget);
    for (int i = 0; i < 27; ++i) {
        grid->addWidget(new QPushButton(QString::number(i)), i / 4, i % 4);
    }
    box->addWidget(grid_widget);
    window.show();
    return QApplication::exec();
}
