// Small services the presentation orders share.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::Interface {
class interface_t;
class callback_t;
}  // namespace tobiro::Interface

namespace tobiro::battle::act {

// The 32-bit flag word of a unit record (its bytes 68 to 71); 0 without a
// record.
std::uint32_t unit_flag_word(const info::unitinf_t* record);

// A real between the bounds, given in either order, from the process-wide
// generator (presentation only: no outcome draws from it); equal bounds
// give the bound without a draw.
double random_between(double a, double b);

// The one-shot effect from the source area at each (unit, area) target,
// left out where the stage's volume rule says so.
std::shared_ptr<Interface::callback_t> play_singly_list(
    Interface::interface_t& iface, std::int32_t singly, const h_rect_t<int>& source,
    const std::vector<std::pair<std::int32_t, h_rect_t<int>>>& targets);

}  // namespace tobiro::battle::act
