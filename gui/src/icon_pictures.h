// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>

namespace gui {

// One size of the window icon: a square of `size` by `size` pixels, each
// 0xAARRGGBB, row by row (QImage::Format_ARGB32), as the X11 icon property
// holds them.
struct IconPicture {
    int size;
    const std::uint32_t* pixels;
};

// The icon at the sizes a window manager takes, drawn at build time from the
// application's SVG icon.
extern const std::span<const IconPicture> icon_pictures;

}  // namespace gui
