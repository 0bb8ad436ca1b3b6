// SPDX-License-Identifier: MIT
#pragma once

#include <QButtonGroup>
#include <QColor>
#include <QGridLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <array>
#include <string_view>

#include "core/labels.h"

namespace gui {

// An entry of the main button table; one without spans takes one cell.
struct ButtonEntry {
    std::string_view text;  // UTF-8
    int row;
    int col;
    int span_row = 1;
    int span_col = 1;
};

// An entry of the advanced table: always one cell.
struct AdvancedButtonEntry {
    std::string_view text;
    int row;
    int col;
};

// The panel of 27 buttons. Every button but "?" emits button_clicked with
// its label; "?" opens the help box.
class ButtonGrid : public QWidget {
    Q_OBJECT

  public:
    static constexpr std::array<ButtonEntry, 20> buttons = [] {
        using core::Label;
        using core::text_of;
        return std::array<ButtonEntry, 20>{{
            {text_of(Label::clear), 0, 0},
            {text_of(Label::backspace), 0, 1},
            {text_of(Label::modulo), 0, 2},
            {text_of(Label::divide), 0, 3},
            {"7", 1, 0},
            {"8", 1, 1},
            {"9", 1, 2},
            {text_of(Label::multiply), 1, 3},
            {"4", 2, 0},
            {"5", 2, 1},
            {"6", 2, 2},
            {text_of(Label::subtract), 2, 3},
            {"1", 3, 0},
            {"2", 3, 1},
            {"3", 3, 2},
            {text_of(Label::add), 3, 3},
            {text_of(Label::euler), 4, 0},
            {"0", 4, 1},
            {core::point_text, 4, 2},
            {text_of(Label::equals), 4, 3},
        }};
    }();
    static constexpr std::array<AdvancedButtonEntry, 7> advanced_buttons = [] {
        using core::Label;
        using core::text_of;
        return std::array<AdvancedButtonEntry, 7>{{
            {text_of(Label::factorial), 5, 0},
            {text_of(Label::power), 5, 1},
            {text_of(Label::root), 5, 2},
            {text_of(Label::log), 5, 3},
            {text_of(Label::help), 6, 0},
            {text_of(Label::gcd), 6, 1},
            {text_of(Label::lcm), 6, 2},
        }};
    }();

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
    QPushButton* make_button(const QString& text, const QColor& focus_colour);
    void emit_on_click(QPushButton* button, const QString& text);

    // Holds every button so that an arrow key moves the focus to the nearest
    // button in its direction, as on a keypad. Outside a group, the arrows
    // would step through the Tab order.
    QButtonGroup arrow_keys_;
};

}  // namespace gui
