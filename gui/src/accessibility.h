// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <string_view>

#include "core/labels.h"

namespace gui {

// What screen readers announce for a button label, and its tooltip.
struct AccessibleText {
    QString name;
    QString description;
};

// True for the texts that accessible_text describes: the labels with words,
// the point and the digits.
[[nodiscard]] constexpr bool has_accessible_text(std::string_view text) {
    if (const auto label = core::label_of(text)) {
        const core::LabelDescriptor& row = core::descriptor_of(*label);
        return !row.name.empty() && !row.description.empty();
    }
    return text.size() == 1 && core::is_entry_character(text.front());
}

// The name and description of a label; both empty for a text that
// has_accessible_text does not take.
[[nodiscard]] AccessibleText accessible_text(const QString& label);

}  // namespace gui
