// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

namespace gui {

// Whether a widget shows that the keyboard brought the focus to it. Focus
// from the mouse, from the program or at the window's start leaves no mark,
// so the widget keeps its usual look in those cases. A window raised again,
// or a closed popup, gives back the mark that was there.
class FocusMark {
  public:
    // Called from the widget's own handlers; each repaints the widget when
    // the mark changes.
    void focus_in(QWidget& widget, Qt::FocusReason reason);
    void focus_out(QWidget& widget, Qt::FocusReason reason);
    // The mouse has taken over, even where the focus does not move.
    void mouse_press(QWidget& widget);

    [[nodiscard]] bool shown(const QWidget& widget) const {
        return by_keyboard_ && widget.hasFocus();
    }

    // Paints the mark, when shown, over what the widget has drawn: a ring of
    // `colour` just inside its edge.
    void paint(QWidget& widget, const QColor& colour) const;

  private:
    void set(QWidget& widget, bool by_keyboard);

    bool by_keyboard_ = false;
};

}  // namespace gui
