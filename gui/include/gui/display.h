// SPDX-License-Identifier: MIT
#pragma once

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRect>
#include <QString>

#include <memory>
#include <string>

#include "core/calculation.h"
#include "gui/focusmark.h"

namespace gui {

// The calculator's one-line display. Its text is the entry; the calculation
// rules decide what each label does to it.
class Display : public QLineEdit {
    Q_OBJECT

  public:
    Display();

    [[nodiscard]] const core::Calculation& calculation() const { return calculation_; }

    // The line edit's own context menu, with a Copy that copies what Ctrl+C
    // does, and a Paste item.
    [[nodiscard]] std::unique_ptr<QMenu> context_menu();

    // Where the character at `offset` is drawn, in global coordinates; empty
    // past the text.
    [[nodiscard]] QRect character_rect(int offset) const;

  public slots:
    void update_display(const QString& text);
    // Removes the last character, whatever the cursor and selection.
    void backspace();
    // Puts the selected text, or the whole entry when nothing is selected, on
    // the clipboard. The calculation does not change.
    void copy_entry();
    // Appends the clipboard's text to the entry when the entry it makes is a
    // number and fits; beeps and changes nothing otherwise.
    void paste_number();

  protected:
    // A read-only line edit swallows Backspace and copies only a selection,
    // so the window maps those keys (and paste) for the display. Down moves
    // the focus to the grid below.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A ring marks the display while the keyboard has brought the focus to it.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void show_entry(const std::string& entry);

    core::Calculation calculation_;
    FocusMark focus_mark_;
};

}  // namespace gui
