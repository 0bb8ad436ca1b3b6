// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "gui/focusmark.h"

namespace gui {

// A button of the grid: a QPushButton that shows a ring while the keyboard
// has brought the focus to it. It has no meta-object of its own, so Qt, its
// accessibility included, sees a plain QPushButton.
class GridButton : public QPushButton {
  public:
    GridButton(const QString& text, const QColor& focus_colour)
        : QPushButton(text), focus_colour_(focus_colour) {}

  protected:
    void focusInEvent(QFocusEvent* event) override {
        focus_mark_.focus_in(*this, event->reason());
        QPushButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        focus_mark_.focus_out(*this, event->reason());
        QPushButton::focusOutEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        focus_mark_.mouse_press(*this);
        QPushButton::mousePressEvent(event);
    }
    // Paint as QPushButton does, but without the focus state, then the ring.
    // The style's own focus mark is faint and also shows for mouse focus.
    void paintEvent(QPaintEvent*) override {
        {
            QStylePainter painter(this);
            QStyleOptionButton option;
            initStyleOption(&option);
            option.state &= ~QStyle::State_HasFocus;
            painter.drawControl(QStyle::CE_PushButton, option);
        }
        focus_mark_.paint(*this, focus_colour_);
    }

  private:
    QColor focus_colour_;
    FocusMark focus_mark_;
};

}  // namespace gui
