#include "accessibility.h"

#include <QCoreApplication>

#include <array>

namespace gui {

namespace {

struct Entry {
    const char* label;  // UTF-8
    const char* name;
    const char* description;
};

constexpr std::array<Entry, 17> entries{{
    {"C", "Clear", "Clears the entry and the pending calculation"},
    {"⌫", "Backspace", "Removes the last character of the entry"},
    {"%", "Modulo", "Remainder of the division, with the sign of the divisor"},
    {"/", "Divide", "Divides the first number by the second"},
    {"*", "Multiply", "Multiplies the two numbers"},
    {"-", "Subtract", "Subtracts the second number from the first"},
    {"+", "Add", "Adds the two numbers"},
    {"=", "Equals", "Computes the result"},
    {"e", "Euler's number", "Enters 2.718281828459045"},
    {".", "Decimal point", "Enters a decimal point"},
    {"x!", "Factorial", "Factorial of the whole part of the number"},
    {"x^y", "Power", "Raises the number to a whole exponent entered next"},
    {"√", "Square root", "Square root of the number"},
    {"log", "Logarithm", "Natural logarithm, or the logarithm to a base entered next"},
    {"?", "Help", "Explains the buttons"},
    {"GCD", "Greatest common divisor", "Collects whole numbers for their greatest common divisor"},
    {"LCM", "Least common multiple", "Collects whole numbers for their least common multiple"},
}};

}  // namespace

AccessibleText accessible_text(const QString& label) {
    for (const auto& entry : entries) {
        if (label == QString::fromUtf8(entry.label)) {
            return {QCoreApplication::translate("ButtonGrid", entry.name),
                    QCoreApplication::translate("ButtonGrid", entry.description)};
        }
    }
    // The digits.
    return {label, QCoreApplication::translate("ButtonGrid", "Enters the digit %1").arg(label)};
}

}  // namespace gui
