// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace gui {

// Ties the application to its desktop entry, named by `app_id` (the Wayland
// app id, what docks match), and gives its windows the icon of that name
// from the icon theme, or the embedded one where the theme has none.
void set_identity(const QString& app_id);

}  // namespace gui
