// The outcome generator: the floor generator and every other draw that
// decides what happens in a battle use it, with the global xorshift128
// generator's arithmetic, seeded from the floor's seed. What is only shown
// keeps the global generator, so frame rate or a skipped effect never
// changes an outcome and a seed replays. Main thread only.
#pragma once

#include <cstdint>

#include "foundation/random.h"

xorshift128_state_t& xorshift128_outcome();

// Uniform over the closed range [lo, hi] from the state, with random_int's
// arithmetic.
std::int32_t random_int(xorshift128_state_t& state, std::int32_t lo, std::int32_t hi);
