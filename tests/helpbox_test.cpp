// SPDX-License-Identifier: MIT
// Where the help box goes on a screen: beside the button when it fits there.
#include "helpbox.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

TEST(HelpBox, FittedPosition) {
    // A 1000 x 800 screen at (2000, 100), a box of 300 x 200.
    const QRect screen(2000, 100, 1000, 800);
    const QSize box(300, 200);
    const struct {
        const char* name;
        QPoint wanted;
        QSize size;
        int button_left;
        QPoint expected;
    } cases[] = {
        {"fits where wanted", {2100, 200}, box, 2000, {2100, 200}},
        {"ends at the right edge", {2700, 200}, box, 2500, {2700, 200}},
        {"one beyond it: left of the button", {2701, 200}, box, 2500, {2190, 200}},
        {"starts at the left edge, left of the button", {2701, 200}, box, 2310, {2000, 200}},
        {"does not fit left either: at the right edge", {2701, 200}, box, 2309, {2700, 200}},
        {"ends at the bottom edge", {2100, 700}, box, 2000, {2100, 700}},
        {"one beyond it: moved up", {2100, 701}, box, 2000, {2100, 700}},
        {"above the top: moved down", {2100, 50}, box, 2000, {2100, 100}},
        {"left of the screen: moved right", {1900, 200}, box, 1800, {2000, 200}},
        {"taller than the screen: at its top", {2100, 300}, {300, 900}, 2000, {2100, 100}},
        {"wider than the screen: at its left", {2100, 200}, {1100, 200}, 2050, {2000, 200}},
    };
    for (const auto& c : cases) {
        const QPoint placed = fitted_position(c.wanted, c.size, screen, c.button_left);
        EXPECT_EQ(placed.x(), c.expected.x()) << c.name;
        EXPECT_EQ(placed.y(), c.expected.y()) << c.name;
    }
}

}  // namespace
}  // namespace gui
