// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace gui {

// What screen readers announce for a button label.
struct AccessibleText {
    QString name;
    QString description;
};

AccessibleText accessible_text(const QString& label);

}  // namespace gui
