<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="en">
<context>
    <name>ButtonGrid</name>
    <message>
        <source>Decimal point</source>
        <translation>Desetinná tečka</translation>
    </message>
    <message>
        <source>Enters a decimal point</source>
        <translation>Zadá desetinnou tečku</translation>
    </message>
    <message>
        <source>Enters the digit %1</source>
        <translation>Zadá číslici %1</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>Clear</source>
        <translation>Vymazat</translation>
    </message>
    <message>
        <source>Clears the entry and the pending calculation</source>
        <translation>Vymaže zadání i rozpracovaný výpočet</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Smazat znak</translation>
    </message>
    <message>
        <source>Removes the last character of the entry</source>
        <translation>Odstraní poslední znak zadání</translation>
    </message>
    <message>
        <source>Modulo</source>
        <translation>Zbytek po dělení</translation>
    </message>
    <message>
        <source>Remainder of the division, with the sign of the divisor</source>
        <translation>Zbytek po dělení, se znaménkem dělitele</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dělení</translation>
    </message>
    <message>
        <source>Divides the first number by the second</source>
        <translation>Vydělí první číslo druhým</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Násobení</translation>
    </message>
    <message>
        <source>Multiplies the two numbers</source>
        <translation>Vynásobí obě čísla</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Odčítání</translation>
    </message>
    <message>
        <source>Subtracts the second number from the first</source>
        <translation>Odečte druhé číslo od prvního</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Sčítání</translation>
    </message>
    <message>
        <source>Adds the two numbers</source>
        <translation>Sečte obě čísla</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Rovná se</translation>
    </message>
    <message>
        <source>Computes the result</source>
        <translation>Vypočítá výsledek</translation>
    </message>
    <message>
        <source>Euler's number</source>
        <translation>Eulerovo číslo</translation>
    </message>
    <message>
        <source>Enters 2.718281828459045</source>
        <translation>Zadá 2.718281828459045</translation>
    </message>
    <message>
        <source>Factorial</source>
        <translation>Faktoriál</translation>
    </message>
    <message>
        <source>Factorial of the whole part of the number</source>
        <translation>Faktoriál celé části čísla</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Mocnina</translation>
    </message>
    <message>
        <source>Raises the number to a whole exponent entered next</source>
        <translation>Umocní číslo na celý exponent zadaný potom</translation>
    </message>
    <message>
        <source>Square root</source>
        <translation>Druhá odmocnina</translation>
    </message>
    <message>
        <source>Square root of the number</source>
        <translation>Druhá odmocnina čísla</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>Logaritmus</translation>
    </message>
    <message>
        <source>Natural logarithm, or the logarithm to a base entered next</source>
        <translation>Přirozený logaritmus, nebo logaritmus o základu zadaném potom</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Nápověda</translation>
    </message>
    <message>
        <source>Explains the buttons</source>
        <translation>Vysvětlí tlačítka</translation>
    </message>
    <message>
        <source>Greatest common divisor</source>
        <translation>Největší společný dělitel</translation>
    </message>
    <message>
        <source>Collects whole numbers for their greatest common divisor</source>
        <translation>Sbírá celá čísla pro jejich největšího společného dělitele</translation>
    </message>
    <message>
        <source>Least common multiple</source>
        <translation>Nejmenší společný násobek</translation>
    </message>
    <message>
        <source>Collects whole numbers for their least common multiple</source>
        <translation>Sbírá celá čísla pro jejich nejmenší společný násobek</translation>
    </message>
</context>
<context>
    <name>gui::Display</name>
    <message>
        <source>Display</source>
        <translation>Displej</translation>
    </message>
    <message>
        <source>The number being entered, the last result, or Error</source>
        <translation>Zadávané číslo, poslední výsledek nebo Error</translation>
    </message>
</context>
</TS>
