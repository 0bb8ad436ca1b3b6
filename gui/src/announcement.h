// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

namespace gui {

// Has a screen reader speak the text once, now, whichever widget has the
// focus. `returned_into_focus`: Return has just made the text new in the
// source, which has the focus. Loses the text rather than throw.
void announce(QWidget* source, const QString& text, bool returned_into_focus) noexcept;

}  // namespace gui
