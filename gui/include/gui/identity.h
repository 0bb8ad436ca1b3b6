// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace gui {

// Ties the application to its desktop entry, named by `app_id` (the Wayland
// app id, what docks match), and gives its windows the application's icon,
// compiled in at the sizes a window manager takes.
void set_identity(const QString& app_id);

}  // namespace gui
