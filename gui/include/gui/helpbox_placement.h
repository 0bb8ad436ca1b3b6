// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace gui {

// Where a box of `size` goes beside a button whose global geometry is
// `button`: one gap to its right, level with its top, when it fits
// `available` there; otherwise moved just enough to fit, one gap to the
// button's left when it does not fit on its right.
[[nodiscard]] QPoint fitted_position(QRect button, QSize size, QRect available);

}  // namespace gui
