#pragma once

#include <QGridLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <array>

namespace gui {

// An entry of the main button table; one without spans takes one cell.
struct ButtonEntry {
    const char* text;  // UTF-8
    int row;
    int col;
    int span_row = 1;
    int span_col = 1;
};

// An entry of the advanced table: always one cell.
struct AdvancedButtonEntry {
    const char* text;
    int row;
    int col;
};

// The panel of 27 buttons. Every button but "?" emits button_clicked with
// its label; "?" opens the help box.
class ButtonGrid : public QWidget {
    Q_OBJECT

  public:
    static constexpr std::array<ButtonEntry, 20> buttons{{
        {"C", 0, 0}, {"⌫", 0, 1}, {"%", 0, 2}, {"/", 0, 3},  //
        {"7", 1, 0}, {"8", 1, 1}, {"9", 1, 2}, {"*", 1, 3},  //
        {"4", 2, 0}, {"5", 2, 1}, {"6", 2, 2}, {"-", 2, 3},  //
        {"1", 3, 0}, {"2", 3, 1}, {"3", 3, 2}, {"+", 3, 3},  //
        {"e", 4, 0}, {"0", 4, 1}, {".", 4, 2}, {"=", 4, 3},
    }};
    static constexpr std::array<AdvancedButtonEntry, 7> advanced_buttons{{
        {"x!", 5, 0},
        {"x^y", 5, 1},
        {"√", 5, 2},
        {"log", 5, 3},
        {"?", 6, 0},
        {"GCD", 6, 1},
        {"LCM", 6, 2},
    }};

    ButtonGrid();

    // The grid layout installed on the widget. The member hides
    // QWidget::layout(), which gives the same layout as a QLayout*.
    QGridLayout* const layout;
    QPushButton* equal_button = nullptr;

  signals:
    void button_clicked(const QString& text);

  public slots:
    void show_help();

  private:
    QPushButton* make_button(const QString& text, const QString& style_sheet);
    void emit_on_click(QPushButton* button, const QString& text);
};

}  // namespace gui
