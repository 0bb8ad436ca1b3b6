// SPDX-License-Identifier: MIT
#pragma once

// Helpers shared by the QtTest suites.

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace widget_testing {

// The button under `parent` that shows `label`, or nullptr.
inline QPushButton* button_labelled(const QWidget& parent, const QString& label) {
    for (auto* button : parent.findChildren<QPushButton*>()) {
        if (button->text() == label) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace widget_testing
