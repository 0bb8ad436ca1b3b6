#pragma once

#include <QString>

namespace gui {

// The style sheets of the button grid.
namespace buttonstyle {

QString for_main_label(const QString& label);  // operator, function or entry style
QString advanced();
QString help();
QString grid();

}  // namespace buttonstyle

}  // namespace gui
