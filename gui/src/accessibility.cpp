// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QCoreApplication>

#include <string>
#include <string_view>

namespace gui {

namespace {

// Translates a label's words in the context of the label table. The words
// for the digits and the point live in the grid's own context.
QString translated(std::string_view english) {
    return QCoreApplication::translate(std::string(core::words_context).c_str(),
                                       std::string(english).c_str());
}

}  // namespace

AccessibleText accessible_text(const QString& text) {
    const std::string utf8 = text.toStdString();
    if (const auto label = core::label_of(utf8)) {
        const core::LabelDescriptor& row = core::descriptor_of(*label);
        return {translated(row.name), translated(row.description)};
    }
    if (utf8 == core::point_text) {
        return {QCoreApplication::translate("ButtonGrid", "Decimal point"),
                QCoreApplication::translate("ButtonGrid", "Enters a decimal point")};
    }
    if (has_accessible_text(utf8)) {
        return {text, QCoreApplication::translate("ButtonGrid", "Enters the digit %1").arg(text)};
    }
    return {};
}

}  // namespace gui
