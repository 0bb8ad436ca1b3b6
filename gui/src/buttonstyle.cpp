// SPDX-License-Identifier: MIT
#include "buttonstyle.h"

#include "core/labels.h"

namespace gui {

namespace buttonstyle {
namespace {

struct Colours {
    const char* background;
    const char* text;
    const char* hover;
    const char* pressed;
    Qt::GlobalColor focus;
};

constexpr Colours operator_colours{"#ff9500", "white", "#ffaa33", "#cc7700", Qt::black};
constexpr Colours function_colours{"#d4d4d2", "black", "#e0e0e0", "#b8b8b6", Qt::black};
constexpr Colours entry_colours{"#1c1c1c", "white", "#2c2c2c", "#0c0c0c", Qt::white};
constexpr Colours help_colours{"#2196F3", "white", "#42A5F5", "#1976D2", Qt::black};
constexpr Colours advanced_colours{"#4a4a4a", "white", "#5a5a5a", "#3a3a3a", Qt::white};

QString sheet(const Colours& c) {
    return QStringLiteral(
               "QPushButton {\n"
               "    background-color: %1;\n"
               "    color: %2;\n"
               "    border: 1px solid #b0b0b0;\n"
               "    margin: 0px;\n"
               "}\n"
               "QPushButton:hover {\n"
               "    background-color: %3;\n"
               "}\n"
               "QPushButton:pressed {\n"
               "    background-color: %4;\n"
               "}\n")
        .arg(QLatin1String(c.background), QLatin1String(c.text), QLatin1String(c.hover),
             QLatin1String(c.pressed));
}

Look look(const Colours& c) {
    return {sheet(c), QColor(c.focus)};
}

}  // namespace

const Look& for_main_label(std::string_view text) {
    using core::Label;
    static const Look operation = look(operator_colours);
    static const Look function = look(function_colours);
    static const Look entry = look(entry_colours);
    const auto label = core::label_of(text);
    if (label == Label::equals ||
        (label && core::is_basic_operation(*label) && label != Label::modulo)) {
        return operation;
    }
    if (label == Label::clear || label == Label::backspace || label == Label::modulo) {
        return function;
    }
    return entry;
}

const Look& advanced() {
    static const Look advanced_look = look(advanced_colours);
    return advanced_look;
}

const Look& help() {
    static const Look help_look = look(help_colours);
    return help_look;
}

const QString& grid() {
    static const QString sheet_text = QStringLiteral(
        "QWidget {\n"
        "    background-color: #808080;\n"
        "    border: 1px solid #808080;\n"
        "}\n");
    return sheet_text;
}

}  // namespace buttonstyle

}  // namespace gui
