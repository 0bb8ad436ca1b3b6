// SPDX-License-Identifier: MIT
#include "gui/calculator.h"

#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include "core/labels.h"

namespace gui {

namespace {

bool is_entry_text(const QString& text) {
    return text.isEmpty() || (text.size() == 1 && text[0].unicode() < 0x80 &&
                              core::is_entry_character(static_cast<char>(text[0].unicode())));
}

// The keypad's decimal key, which some layouts give a comma (Czech with
// kpdl:comma): it stands for the point.
bool is_keypad_decimal(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::KeypadModifier) &&
           (event.key() == Qt::Key_Comma || event.key() == Qt::Key_Period);
}

// Where the locale writes numbers with a decimal comma, users type one on the
// main keyboard too; it stands for the point there. Elsewhere the comma is
// no part of a number, and types nothing.
bool is_decimal_comma(const QString& text) {
    return text == QStringLiteral(",") && QLocale().decimalPoint() == QStringLiteral(",");
}

QString to_qstring(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

Calculator::Calculator() {
    setWindowTitle(QStringLiteral("Calculator"));
    setFixedSize(600, 600);

    auto* const central = new QWidget;
    setCentralWidget(central);
    auto* const box = new QVBoxLayout(central);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);

    display = new Display;
    box->addWidget(display);
    button_grid = new ButtonGrid;
    box->addWidget(button_grid);

    connect(button_grid, &ButtonGrid::button_clicked, display, &Display::update_display);
}

void Calculator::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const QString text = event->text();
    if (event->matches(QKeySequence::Copy)) {
        display->copy_entry();
    } else if (event->matches(QKeySequence::Paste)) {
        display->paste_number();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || text == QStringLiteral("=")) {
        button_grid->equal_button->click();
    } else if (key == Qt::Key_Backspace) {
        display->backspace();
    } else if (key == Qt::Key_Escape) {
        display->clear();  // the entry only; the pending calculation stays
    } else if (is_keypad_decimal(*event) || is_decimal_comma(text)) {
        display->update_display(to_qstring(core::point_text));
    } else if (is_entry_text(text)) {
        // Keys without text (Shift, arrows, ...) land here and change nothing.
        display->update_display(text);
    } else if (const auto label = core::typed_label(text.toStdString())) {
        display->update_display(to_qstring(core::text_of(*label)));
    } else {
        // A key event comes accepted; the base class ignores the ones left over.
        QMainWindow::keyPressEvent(event);
    }
}

}  // namespace gui
