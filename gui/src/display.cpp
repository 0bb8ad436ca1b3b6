// SPDX-License-Identifier: MIT
#include "gui/display.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <exception>
#include <optional>

#include "announcement.h"
#include "display_accessible.h"

namespace gui {

namespace {

using core::Label;

// The pending operations, which an evaluation at "=" ends.
struct Pending {
    bool operation;
    bool function;
};

Pending pending_in(const core::Calculation::State& state) {
    return {state.current_operation.has_value(), state.advanced_function.has_value()};
}

// Whether a press put a result, or "Error", into the entry: "=" that
// evaluates, or an operator or function whose operand is no number.
bool shows_outcome(std::optional<Label> pressed, Pending before, Pending after,
                   const QString& entry) {
    if (pressed == Label::equals) {
        return (before.operation && !after.operation) || (before.function && !after.function);
    }
    return pressed &&
           (core::is_basic_operation(*pressed) || core::is_advanced_function(*pressed)) &&
           entry == QStringLiteral("Error");
}

}  // namespace

Display::Display() {
    install_display_accessibility();
    setReadOnly(true);
    setAlignment(Qt::AlignRight);
    setFont(QFont(QStringLiteral("Arial"), 32));
    setStyleSheet(
        QStringLiteral("QLineEdit {"
                       " background-color: #f0f0f0;"
                       " border: none;"
                       " padding: 20px;"
                       " color: black;"
                       " }"));
    setAccessibleName(tr("Display"));
    setAccessibleDescription(tr("The number being entered, the last result, or Error"));
}

void Display::update_display(const QString& text) {
    try {
        const std::string label = text.toStdString();
        const std::optional<Label> pressed = core::label_of(label);
        const Pending before = pending_in(calculation_.state());
        const QString shown_before = this->text();
        show_entry(calculation_.press(label, this->text().toStdString()));
        if (shows_outcome(pressed, before, pending_in(calculation_.state()), this->text())) {
            // "=" with the display focused comes from a key: Return, Enter or =.
            announce(this, this->text(),
                     pressed == Label::equals && hasFocus() && this->text() != shown_before);
        }
    } catch (const std::exception&) {
        // Out of memory at worst; the program must keep running.
        setText(QStringLiteral("Error"));
        announce(this, this->text(), false);
    }
}

void Display::backspace() {
    std::string entry = text().toStdString();
    core::Calculation::backspace(entry);
    show_entry(entry);
}

void Display::show_entry(const std::string& entry) {
    const QString shown = QString::fromStdString(entry);
    // Setting the same text again would drop the selection and lay it out anew.
    if (shown != text()) {
        setText(shown);
    }
}

QRect Display::character_rect(int offset) const {
    const QString shown = text();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    // The display is one line of digits and signs, so each character lies its
    // advance away from the cursor, wherever the text is scrolled to.
    const QFontMetrics metrics(font());
    const int cursor = cursorPosition();
    const QRect at_cursor = cursorRect();
    const int cursor_x = at_cursor.center().x();
    const int x = offset >= cursor
                      ? cursor_x + metrics.horizontalAdvance(shown.mid(cursor, offset - cursor))
                      : cursor_x - metrics.horizontalAdvance(shown.mid(offset, cursor - offset));
    const QRect local(x, at_cursor.y(), metrics.horizontalAdvance(shown.at(offset)),
                      metrics.height());
    return {mapToGlobal(local.topLeft()), local.size()};
}

void Display::copy_entry() {
    QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
}

void Display::paste_number() {
    try {
        // The calculation's rule decides, white space and length included.
        const auto pasted = core::Calculation::with_pasted(
            QGuiApplication::clipboard()->text().toStdString(), text().toStdString());
        if (pasted) {
            show_entry(*pasted);
        } else {
            QApplication::beep();
        }
    } catch (const std::exception&) {
        QApplication::beep();  // out of memory at worst
    }
}

std::unique_ptr<QMenu> Display::context_menu() {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // Qt's Copy takes only a selection, but Ctrl+C here takes the whole entry
    // when nothing is selected, and the menu must do the same. Qt's own copy
    // is left connected, however a Qt release connects it: it runs first and
    // copies a selection, and copy_entry then copies the same text again.
    // Qt's item is found by Qt's word, which a tab and its shortcut follow.
    const QString copy_word = QCoreApplication::translate("QLineEdit", "&Copy");
    for (QAction* const action : menu->actions()) {
        if (action->text().split(u'\t').constFirst() == copy_word) {
            action->setObjectName(QStringLiteral("edit-copy"));
            action->setEnabled(!text().isEmpty());
            connect(action, &QAction::triggered, this, &Display::copy_entry);
        }
    }
    // Qt's own word, so that Qt's translations name it as they name Copy.
    auto* const paste = new QAction(QCoreApplication::translate("QLineEdit", "&Paste"), menu.get());
    paste->setShortcut(QKeySequence::Paste);
    paste->setObjectName(QStringLiteral("edit-paste"));
    connect(paste, &QAction::triggered, this, &Display::paste_number);
    // A read-only line edit's menu starts with Copy; Paste goes right after it.
    menu->insertAction(menu->actions().value(1), paste);
    return menu;
}

void Display::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Copy) ||
        event->matches(QKeySequence::Paste)) {
        event->ignore();  // on to the window's key map
        return;
    }
    if (event->key() == Qt::Key_Down) {
        focusNextChild();  // the grid's top row, where Tab goes
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Display::focusInEvent(QFocusEvent* event) {
    focus_mark_.focus_in(*this, event->reason());
    QLineEdit::focusInEvent(event);
}

void Display::focusOutEvent(QFocusEvent* event) {
    focus_mark_.focus_out(*this, event->reason());
    QLineEdit::focusOutEvent(event);
}

void Display::mousePressEvent(QMouseEvent* event) {
    focus_mark_.mouse_press(*this);
    QLineEdit::mousePressEvent(event);
}

void Display::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    focus_mark_.paint(*this, Qt::black);
}

void Display::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* const menu = context_menu().release();  // deletes itself once closed
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace gui
