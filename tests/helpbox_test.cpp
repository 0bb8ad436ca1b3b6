// SPDX-License-Identifier: MIT
// Where the help box goes on a screen: beside the button when it fits there.
#include "gui/helpbox_placement.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

TEST(HelpBox, FittedPosition) {
    // A 1000 x 800 screen at (2000, 100), a box of 300 x 200.
    const QRect screen(2000, 100, 1000, 800);
    const QSize box(300, 200);
    const struct {
        const char* name;
        QRect button;  // the box wants to stand 10 px right of it, level with its top
        QSize size;
        QPoint expected;
    } cases[] = {
        {"fits where wanted", {2000, 200, 90, 40}, box, {2100, 200}},
        {"ends at the right edge", {2500, 200, 190, 40}, box, {2700, 200}},
        {"one beyond it: left of the button", {2500, 200, 191, 40}, box, {2190, 200}},
        {"starts at the left edge, left of the button", {2310, 200, 381, 40}, box, {2000, 200}},
        {"does not fit left either: at the right edge", {2309, 200, 382, 40}, box, {2700, 200}},
        {"ends at the bottom edge", {2000, 700, 90, 40}, box, {2100, 700}},
        {"one beyond it: moved up", {2000, 701, 90, 40}, box, {2100, 700}},
        {"above the top: moved down", {2000, 50, 90, 40}, box, {2100, 100}},
        {"left of the screen: moved right", {1800, 200, 90, 40}, box, {2000, 200}},
        {"taller than the screen: at its top", {2000, 300, 90, 40}, {300, 900}, {2100, 100}},
        {"wider than the screen: at its left", {2050, 200, 40, 40}, {1100, 200}, {2000, 200}},
    };
    for (const auto& c : cases) {
        const QPoint placed = fitted_position(c.button, c.size, screen);
        EXPECT_EQ(placed.x(), c.expected.x()) << c.name;
        EXPECT_EQ(placed.y(), c.expected.y()) << c.name;
    }
}

}  // namespace
}  // namespace gui
