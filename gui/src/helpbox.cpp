// SPDX-License-Identifier: MIT
#include "helpbox.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace gui {

namespace {

// Between the button and the box, on whichever side the box stands.
constexpr int gap = 10;

QPoint beside(QRect button) {
    return {button.x() + button.width() + gap, button.y()};
}

}  // namespace

QPoint fitted_position(QRect button, QSize size, QRect available) {
    const QPoint wanted = beside(button);
    int x = wanted.x();
    int y = wanted.y();
    const int right_end = available.x() + available.width();
    const int bottom_end = available.y() + available.height();
    if (x + size.width() > right_end) {
        const int left_of_button = button.x() - gap - size.width();
        x = left_of_button >= available.x() ? left_of_button : right_end - size.width();
    }
    x = std::max(x, available.x());
    y = std::min(y, bottom_end - size.height());
    y = std::max(y, available.y());
    return {x, y};
}

void HelpBox::place_beside(QRect button) {
    move(beside(button));
    button_ = button;
}

void HelpBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // the box takes its final size here
    if (button_) {
        const QPoint wanted = beside(*button_);
        const QScreen* screen = QGuiApplication::screenAt(wanted);
        if (screen == nullptr) {
            screen = this->screen();
        }
        // Before the box is first mapped its frame is unknown; the geometry is the floor.
        const QSize frame = frameGeometry().size().expandedTo(size());
        move(fitted_position(*button_, frame, screen->availableGeometry()));
    }
}

}  // namespace gui
