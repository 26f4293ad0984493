// Small services the presentation orders share.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::battle::act {

// The 32-bit flag word of a unit record (its bytes 68 to 71); 0 without a
// record.
std::uint32_t unit_flag_word(const info::unitinf_t* record);

// A real between the bounds, given in either order, from the process-wide
// generator (presentation only: no outcome draws from it); equal bounds
// give the bound without a draw.
double random_between(double a, double b);

}  // namespace tobiro::battle::act
