// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>

#include <string_view>

namespace gui {

// The style sheets of the button grid. Each distinct sheet is built once.
namespace buttonstyle {

// A button's sheet, and the colour of the ring that marks keyboard focus on
// it: black or white, whichever stands out from the face.
struct Look {
    QString sheet;
    QColor focus;
};

// The operator, function or entry look of a label of the main table.
const Look& for_main_label(std::string_view label);
const Look& advanced();
const Look& help();
const QString& grid();

}  // namespace buttonstyle

}  // namespace gui
