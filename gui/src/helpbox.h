// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QShowEvent>
#include <QSize>

#include <optional>

namespace gui {

// Where a box of `size` goes that should stand at `wanted`, beside a button
// whose left edge is at `button_left`: at `wanted` when it fits `available`
// there; otherwise moved just enough to fit, to the button's left side when
// it does not fit on its right.
[[nodiscard]] QPoint fitted_position(QPoint wanted, QSize size, QRect available, int button_left);

// The help message box, placed beside the "?" button and kept on its screen.
class HelpBox : public QMessageBox {
  public:
    // Places the box at `wanted` and, once its size is known, fits it to the
    // screen there.
    void place(QPoint wanted, int button_left);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Placement {
        QPoint wanted;
        int button_left;
    };
    std::optional<Placement> placement_;
};

}  // namespace gui
