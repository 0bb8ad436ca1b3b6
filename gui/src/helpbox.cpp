// SPDX-License-Identifier: MIT
#include "helpbox.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace gui {

QPoint fitted_position(QPoint wanted, QSize size, QRect available, int button_left) {
    constexpr int gap = 10;
    int x = wanted.x();
    int y = wanted.y();
    const int right_end = available.x() + available.width();
    const int bottom_end = available.y() + available.height();
    if (x + size.width() > right_end) {
        const int left_of_button = button_left - gap - size.width();
        x = left_of_button >= available.x() ? left_of_button : right_end - size.width();
    }
    x = std::max(x, available.x());
    y = std::min(y, bottom_end - size.height());
    y = std::max(y, available.y());
    return {x, y};
}

void HelpBox::place(QPoint wanted, int button_left) {
    move(wanted);
    placement_ = Placement{wanted, button_left};
}

void HelpBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // the box takes its final size here
    if (!placement_) {
        return;
    }
    const QScreen* screen = QGuiApplication::screenAt(placement_->wanted);
    if (screen == nullptr) {
        screen = this->screen();
    }
    // Before the box is first mapped its frame is unknown; the geometry is the floor.
    const QSize frame = frameGeometry().size().expandedTo(size());
    move(fitted_position(placement_->wanted, frame, screen->availableGeometry(),
                         placement_->button_left));
}

}  // namespace gui
