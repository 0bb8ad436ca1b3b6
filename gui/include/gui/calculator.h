// SPDX-License-Identifier: MIT
#pragma once

#include <QKeyEvent>
#include <QMainWindow>

#include "gui/buttons.h"
#include "gui/display.h"

namespace gui {

// The calculator's window: the display above the button grid, and the
// keyboard mapped onto the buttons' labels.
class Calculator : public QMainWindow {
    Q_OBJECT

  public:
    Calculator();

    Display* display = nullptr;
    ButtonGrid* button_grid = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace gui
