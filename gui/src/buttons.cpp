// SPDX-License-Identifier: MIT
#include "gui/buttons.h"

#include <QFont>
#include <QMessageBox>
#include <QPoint>
#include <QRect>

#include <algorithm>

#include "accessibility.h"
#include "buttonstyle.h"
#include "gridbutton.h"
#include "gui/helptext.h"
#include "helpbox.h"

namespace gui {

namespace {

template <typename Table>
constexpr bool all_described(const Table& table) {
    return std::all_of(table.begin(), table.end(),
                       [](const auto& entry) { return has_accessible_text(entry.text); });
}
static_assert(all_described(ButtonGrid::buttons) && all_described(ButtonGrid::advanced_buttons),
              "every button needs an accessible name and description");

QString to_qstring(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

ButtonGrid::ButtonGrid() : layout(new QGridLayout) {
    // The group only moves the focus; none of the buttons is checkable.
    arrow_keys_.setExclusive(false);
    layout->setSpacing(1);
    layout->setContentsMargins(1, 1, 1, 1);
    setLayout(layout);
    // Set the grid's sheet first, and each button's own only once the button
    // is in the grid. Qt then styles every button once, at the first show; a
    // sheet set earlier would have the button restyled at every move.
    setStyleSheet(buttonstyle::grid());

    for (const auto& entry : buttons) {
        const QString text = to_qstring(entry.text);
        const buttonstyle::Look& look = buttonstyle::for_main_label(entry.text);
        QPushButton* const button = make_button(text, look.focus);
        layout->addWidget(button, entry.row, entry.col, entry.span_row, entry.span_col);
        button->setStyleSheet(look.sheet);
        emit_on_click(button, text);
        if (core::label_of(entry.text) == core::Label::equals) {
            equal_button = button;
        }
    }
    for (const auto& entry : advanced_buttons) {
        const QString text = to_qstring(entry.text);
        const bool is_help = core::label_of(entry.text) == core::Label::help;
        const buttonstyle::Look& look = is_help ? buttonstyle::help() : buttonstyle::advanced();
        QPushButton* const button = make_button(text, look.focus);
        if (is_help) {
            connect(button, &QPushButton::clicked, this, &ButtonGrid::show_help);
        } else {
            emit_on_click(button, text);
        }
        layout->addWidget(button, entry.row, entry.col);
        button->setStyleSheet(look.sheet);
    }
}

QPushButton* ButtonGrid::make_button(const QString& text, const QColor& focus_colour) {
    auto* const button = new GridButton(text, focus_colour);
    // One font for all: the buttons share its data instead of each resolving its own.
    static const QFont font(QStringLiteral("Arial"), 20);
    button->setFont(font);
    button->setFixedSize(150, 80);
    const AccessibleText accessible = accessible_text(text);
    button->setAccessibleName(accessible.name);
    button->setAccessibleDescription(accessible.description);
    button->setToolTip(accessible.description);
    arrow_keys_.addButton(button);
    return button;
}

void ButtonGrid::emit_on_click(QPushButton* button, const QString& text) {
    connect(button, &QPushButton::clicked, this, [this, text] { emit button_clicked(text); });
}

void ButtonGrid::show_help() {
    HelpBox box;
    box.setWindowTitle(QStringLiteral("Nápověda kalkulačky"));
    box.setText(help_text.toString());
    box.setIcon(QMessageBox::Information);
    // Place the box beside the "?" button, inside its screen. Called without
    // a sender, the box opens where Qt puts it.
    if (const auto* help_button = qobject_cast<const QWidget*>(sender())) {
        box.place_beside(QRect(help_button->mapToGlobal(QPoint(0, 0)), help_button->size()));
    }
    box.exec();
}

}  // namespace gui
