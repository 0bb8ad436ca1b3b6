// SPDX-License-Identifier: MIT
// The honest floor for the calculator's start-up: a window that looks the
// same as the calculator's, pixel for pixel, built in the same order (the
// same widgets, fonts, style sheets and labels), from Qt alone. What it leaves
// out draws nothing: the calculation, the accessible names, the translations,
// the signal connections, the desktop file name and the window icon.

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A widget class of its own, as the calculator's grid is: Qt paints a style
// sheet's background and border only on a plain QWidget, so on this one the
// grid's sheet shows nowhere but in the buttons that inherit it.
class Grid : public QWidget {
    Q_OBJECT
};

QString button_sheet(const char* background, const char* text, const char* hover,
                     const char* pressed) {
    return QStringLiteral(
               "QPushButton {\n"
               "    background-color: %1;\n"
               "    color: %2;\n"
               "    border: 1px solid #b0b0b0;\n"
               "    margin: 0px;\n"
               "}\n"
               "QPushButton:hover {\n"
               "    background-color: %3;\n"
               "}\n"
               "QPushButton:pressed {\n"
               "    background-color: %4;\n"
               "}\n")
        .arg(QLatin1String(background), QLatin1String(text), QLatin1String(hover),
             QLatin1String(pressed));
}

struct Button {
    const char* text;  // UTF-8
    int row;
    int col;
    const QString* sheet;
};

QPushButton* make_button(const char* text) {
    auto* const button = new QPushButton(QString::fromUtf8(text));
    static const QFont font(QStringLiteral("Arial"), 20);
    button->setFont(font);
    button->setFixedSize(150, 80);
    return button;
}

QLineEdit* make_display() {
    auto* const display = new QLineEdit;
    display->setReadOnly(true);
    display->setAlignment(Qt::AlignRight);
    display->setFont(QFont(QStringLiteral("Arial"), 32));
    display->setStyleSheet(
        QStringLiteral("QLineEdit {"
                       " background-color: #f0f0f0;"
                       " border: none;"
                       " padding: 20px;"
                       " color: black;"
                       " }"));
    return display;
}

QWidget* make_grid() {
    auto* const grid = new Grid;
    auto* const layout = new QGridLayout;
    layout->setSpacing(1);
    layout->setContentsMargins(1, 1, 1, 1);
    grid->setLayout(layout);
    grid->setStyleSheet(
        QStringLiteral("QWidget {\n"
                       "    background-color: #808080;\n"
                       "    border: 1px solid #808080;\n"
                       "}\n"));

    const QString operation = button_sheet("#ff9500", "white", "#ffaa33", "#cc7700");
    const QString function = button_sheet("#d4d4d2", "black", "#e0e0e0", "#b8b8b6");
    const QString entry = button_sheet("#1c1c1c", "white", "#2c2c2c", "#0c0c0c");
    const QString help = button_sheet("#2196F3", "white", "#42A5F5", "#1976D2");
    const QString advanced = button_sheet("#4a4a4a", "white", "#5a5a5a", "#3a3a3a");
    const Button buttons[] = {
        {"C", 0, 0, &function},   {"⌫", 0, 1, &function},   {"%", 0, 2, &function},
        {"/", 0, 3, &operation},  {"7", 1, 0, &entry},      {"8", 1, 1, &entry},
        {"9", 1, 2, &entry},      {"*", 1, 3, &operation},  {"4", 2, 0, &entry},
        {"5", 2, 1, &entry},      {"6", 2, 2, &entry},      {"-", 2, 3, &operation},
        {"1", 3, 0, &entry},      {"2", 3, 1, &entry},      {"3", 3, 2, &entry},
        {"+", 3, 3, &operation},  {"e", 4, 0, &entry},      {"0", 4, 1, &entry},
        {".", 4, 2, &entry},      {"=", 4, 3, &operation},  {"x!", 5, 0, &advanced},
        {"x^y", 5, 1, &advanced}, {"√", 5, 2, &advanced},   {"log", 5, 3, &advanced},
        {"?", 6, 0, &help},       {"GCD", 6, 1, &advanced}, {"LCM", 6, 2, &advanced},
    };
    // Each button's sheet once it has joined the grid, as the calculator does.
    for (const Button& b : buttons) {
        QPushButton* const button = make_button(b.text);
        layout->addWidget(button, b.row, b.col);
        button->setStyleSheet(*b.sheet);
    }
    return grid;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Calculator"));
    window.setFixedSize(600, 600);
    auto* const central = new QWidget;
    window.setCentralWidget(central);
    auto* const box = new QVBoxLayout(central);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(make_display());
    box->addWidget(make_grid());
    window.show();
    return QApplication::exec();
}

#include "floor_window.moc"
