// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QCoreApplication>

#include <string>

namespace gui {

namespace {

using core::Label;

struct Words {
    const char* name;
    const char* description;
};

// No default: a label added without its words is a -Wswitch error.
Words words_of(Label label) {
    switch (label) {
        case Label::clear:
            return {"Clear", "Clears the entry and the pending calculation"};
        case Label::backspace:
            return {"Backspace", "Removes the last character of the entry"};
        case Label::modulo:
            return {"Modulo", "Remainder of the division, with the sign of the divisor"};
        case Label::divide:
            return {"Divide", "Divides the first number by the second"};
        case Label::multiply:
            return {"Multiply", "Multiplies the two numbers"};
        case Label::subtract:
            return {"Subtract", "Subtracts the second number from the first"};
        case Label::add:
            return {"Add", "Adds the two numbers"};
        case Label::equals:
            return {"Equals", "Computes the result"};
        case Label::euler:
            return {"Euler's number", "Enters 2.718281828459045"};
        case Label::factorial:
            return {"Factorial", "Factorial of the whole part of the number"};
        case Label::power:
            return {"Power", "Raises the number to a whole exponent entered next"};
        case Label::root:
            return {"Square root", "Square root of the number"};
        case Label::log:
            return {"Logarithm", "Natural logarithm, or the logarithm to a base entered next"};
        case Label::help:
            return {"Help", "Explains the buttons"};
        case Label::gcd:
            return {"Greatest common divisor",
                    "Collects whole numbers for their greatest common divisor"};
        case Label::lcm:
            return {"Least common multiple",
                    "Collects whole numbers for their least common multiple"};
    }
    return {"", ""};  // not a Label
}

QString translated(const char* text) {
    return QCoreApplication::translate("ButtonGrid", text);
}

}  // namespace

AccessibleText accessible_text(const QString& text) {
    const std::string utf8 = text.toStdString();
    if (const auto label = core::label_of(utf8)) {
        const Words words = words_of(*label);
        return {translated(words.name), translated(words.description)};
    }
    if (utf8 == core::point_text) {
        return {translated("Decimal point"), translated("Enters a decimal point")};
    }
    if (has_accessible_text(utf8)) {
        return {text, translated("Enters the digit %1").arg(text)};
    }
    return {};
}

}  // namespace gui
