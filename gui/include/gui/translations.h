// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QLocale>

namespace gui {

// What was found for a locale: Qt's own translations (its context menus and
// buttons) and the program's (accessible names and descriptions).
struct LoadedTranslations {
    bool qt = false;
    bool program = false;
};

// Installs both for `locale` on the application, which owns them. Numbers,
// labels, "Error" and the help text are the same in every language, and the
// layout stays left to right in a right-to-left one.
LoadedTranslations install_translations(QCoreApplication& application,
                                        const QLocale& locale = QLocale::system());

}  // namespace gui
