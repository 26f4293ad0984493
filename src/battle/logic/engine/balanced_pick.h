// A use-or-skip choice that keeps, over many calls on one memory, the share
// of uses close to the share of its weight: each call draws once, and the
// memory carries how far the choices so far lie ahead of or behind that
// share, which moves the next draw's threshold the other way. A boss thus
// neither strings its rare skills together nor goes long without them.
#pragma once

#include <cstdint>

#include "game_data/store/xorshift.h"

namespace tobiro::battle::logic {

// Weights of 0 or less are left out; with one left it is taken without a
// draw, with none the answer is skip. `memory` is in thousandths of a
// choice and starts at 0.
bool balanced_pick(std::int32_t& memory, double use_weight, double skip_weight, Xorshift::xorshift_t<64>& stream);

}  // namespace tobiro::battle::logic
