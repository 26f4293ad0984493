// The band of solid pieces around a floor's 3D stage, in cells on each side;
// the assembly itself is stratum::implement_t::load_field.
#pragma once

#include <cstdint>

namespace tobiro::stratum {

struct border_margins_t {
  int left, top, right, bottom;
};

// The margins the flag word of the floor's field record asks for.
border_margins_t border_margins(std::uint32_t flags);

}  // namespace tobiro::stratum
