#pragma once
// The back-buffer size for a desktop: 1280x720, or on desktops of 2560
// pixels and wider the display mode that shows the 1280x720 virtual screen
// at a whole scale of at least 2 with the least wasted area.
#include <cstdint>
#include <utility>
#include <vector>

struct display_size {
  int32_t width = 0, height = 0;
  bool operator==(const display_size&) const = default;
};

// Chooses among the display modes of the primary display (in the order
// the display reports them) for a primary screen of the given size.
display_size choose_desktop_size(display_size screen, const std::vector<display_size>& modes);

// The chosen size for the current primary display, recomputed only when the
// primary screen size changed since the last call.
display_size GetDesktopSize();
