// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

namespace gui {

// The help box's text, in Czech.
inline constexpr QStringView help_text =
    u"\n"
    u"Základní operace:\n"
    u"• +, -, *, / - Základní aritmetické operace\n"
    u"• % - Zbytek po dělení (modulo)\n"
    u"• C - Vymazat vše\n"
    u"• ⌫ - Smazat poslední znak\n"
    u"• = - Vypočítat výsledek\n"
    u"• . - Desetinná tečka\n"
    u"• e - Eulerovo číslo (2.718...)\n"
    u"\n"
    u"Pokročilé funkce:\n"
    u"• x! - Faktoriál čísla\n"
    u"• x^y - Umocnění (x na y-tou)\n"
    u"• √ - Druhá odmocnina\n"
    u"• log - Logaritmus\n"
    u"  - Bez zadání základu = přirozený logaritmus (základ e)\n"
    u"  - Se zadáním základu = logaritmus o zadaném základu\n"
    u"\n"
    u"• GCD - Největší společný dělitel\n"
    u"  1. Zadejte první číslo\n"
    u"  2. Stiskněte GCD\n"
    u"  3. Zadejte další čísla\n"
    u"  4. Stiskněte = pro výpočet\n"
    u"\n"
    u"• LCM - Nejmenší společný násobek\n"
    u"  1. Zadejte první číslo\n"
    u"  2. Stiskněte LCM\n"
    u"  3. Zadejte další čísla\n"
    u"  4. Stiskněte = pro výpočet\n";

}  // namespace gui
