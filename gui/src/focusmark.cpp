// SPDX-License-Identifier: MIT
#include "gui/focusmark.h"

#include <QObject>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <algorithm>

namespace gui {

namespace {

// The ring lies 2 pixels in from the edge (inside a button's 1-pixel border)
// and is 3 pixels wide.
constexpr int ring_inset = 2;
constexpr int ring_width = 3;

// Focus that comes back rather than moves: the mark stays as it was.
bool is_return(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// The part of the widget that its later siblings, which lie above it, leave
// in view. The window squeezes the grid's rows, so each row of buttons hides
// the bottom of the row above, and the ring must go round what is seen.
QRect shown_part(const QWidget& widget) {
    QRegion shown(widget.rect());
    if (const QWidget* const parent = widget.parentWidget()) {
        const QObjectList& siblings = parent->children();
        const auto self = std::find(siblings.begin(), siblings.end(), &widget);
        for (auto it = self == siblings.end() ? self : self + 1; it != siblings.end(); ++it) {
            const auto* const sibling = qobject_cast<const QWidget*>(*it);
            if (sibling && sibling->isVisible() && !sibling->isWindow()) {
                shown -= QRegion(sibling->geometry().translated(-widget.pos()));
            }
        }
    }
    return shown.boundingRect();
}

}  // namespace

void FocusMark::focus_in(QWidget& widget, Qt::FocusReason reason) {
    if (is_return(reason)) {
        return;
    }
    // Qt marks the window once Tab, Backtab or an arrow has moved the focus
    // in it. A Tab reason without a key press (focusNextChild) leaves no mark.
    const bool by_key = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    set(widget, by_key && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange));
}

void FocusMark::focus_out(QWidget& widget, Qt::FocusReason reason) {
    if (!is_return(reason)) {
        set(widget, false);
    }
}

void FocusMark::mouse_press(QWidget& widget) {
    set(widget, false);
}

void FocusMark::set(QWidget& widget, bool by_keyboard) {
    if (by_keyboard != by_keyboard_) {
        by_keyboard_ = by_keyboard;
        widget.update();
    }
}

void FocusMark::paint(QWidget& widget, const QColor& colour) const {
    if (!shown(widget)) {
        return;
    }
    const QRect outer =
        shown_part(widget).adjusted(ring_inset, ring_inset, -ring_inset, -ring_inset);
    const QRect inner = outer.adjusted(ring_width, ring_width, -ring_width, -ring_width);
    QPainter painter(&widget);
    painter.setClipRegion(QRegion(outer).subtracted(QRegion(inner)));
    painter.fillRect(outer, colour);
}

}  // namespace gui
