// The repetition test of the computer players' choice of a kind of action:
// whether a choice whose share of the weights is p may be overridden after n
// choices. Shares near an even split need the longest wait; shares just
// off it never allow it.
#pragma once

#include <cstdint>

namespace tobiro {

bool streak_allows(double p, std::uint32_t n);

}  // namespace tobiro
