// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QCoreApplication>

#include <array>
#include <string>

#include "core/labels.h"

namespace gui {

namespace {

struct Entry {
    core::Label label;
    const char* name;
    const char* description;
};

using core::Label;

constexpr std::array<Entry, 16> entries{{
    {Label::clear, "Clear", "Clears the entry and the pending calculation"},
    {Label::backspace, "Backspace", "Removes the last character of the entry"},
    {Label::modulo, "Modulo", "Remainder of the division, with the sign of the divisor"},
    {Label::divide, "Divide", "Divides the first number by the second"},
    {Label::multiply, "Multiply", "Multiplies the two numbers"},
    {Label::subtract, "Subtract", "Subtracts the second number from the first"},
    {Label::add, "Add", "Adds the two numbers"},
    {Label::equals, "Equals", "Computes the result"},
    {Label::euler, "Euler's number", "Enters 2.718281828459045"},
    {Label::factorial, "Factorial", "Factorial of the whole part of the number"},
    {Label::power, "Power", "Raises the number to a whole exponent entered next"},
    {Label::root, "Square root", "Square root of the number"},
    {Label::log, "Logarithm", "Natural logarithm, or the logarithm to a base entered next"},
    {Label::help, "Help", "Explains the buttons"},
    {Label::gcd, "Greatest common divisor",
     "Collects whole numbers for their greatest common divisor"},
    {Label::lcm, "Least common multiple", "Collects whole numbers for their least common multiple"},
}};

QString translated(const char* text) {
    return QCoreApplication::translate("ButtonGrid", text);
}

}  // namespace

AccessibleText accessible_text(const QString& text) {
    const std::string utf8 = text.toStdString();
    if (const auto label = core::label_of(utf8)) {
        for (const auto& entry : entries) {
            if (entry.label == *label) {
                return {translated(entry.name), translated(entry.description)};
            }
        }
    }
    if (utf8 == core::point_text) {
        return {translated("Decimal point"), translated("Enters a decimal point")};
    }
    // The digits.
    return {text, translated("Enters the digit %1").arg(text)};
}

}  // namespace gui
