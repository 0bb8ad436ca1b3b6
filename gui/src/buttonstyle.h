// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <string_view>

namespace gui {

// The style sheets of the button grid. Each distinct sheet is built once.
namespace buttonstyle {

// The operator, function or entry look of a label of the main table.
const QString& for_main_label(std::string_view label);
const QString& advanced();
const QString& help();
const QString& grid();

}  // namespace buttonstyle

}  // namespace gui
