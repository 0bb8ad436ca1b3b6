// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QShowEvent>
#include <QSize>

#include <optional>

namespace gui {

// Where a box of `size` goes beside a button whose global geometry is
// `button`: one gap to its right, level with its top, when it fits
// `available` there; otherwise moved just enough to fit, one gap to the
// button's left when it does not fit on its right.
[[nodiscard]] QPoint fitted_position(QRect button, QSize size, QRect available);

// The help message box, placed beside the "?" button and kept on its screen.
class HelpBox : public QMessageBox {
  public:
    // Places the box beside the button (global geometry) and, once its size
    // is known, fits it to the screen there.
    void place_beside(QRect button);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::optional<QRect> button_;
};

}  // namespace gui
