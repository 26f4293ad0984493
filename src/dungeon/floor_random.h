// Draws of the floor code on top of the outcome generator.
#pragma once

#include <cstdint>

#include "foundation/outcome_random.h"

namespace tobiro::stratum {

// random_int with the bounds taken in either order; equal bounds return that
// value without a draw.
std::int32_t random_between(std::int32_t a, std::int32_t b);

// The same on a given engine.
std::int32_t random_between(xorshift128_state_t& engine, std::int32_t a, std::int32_t b);

}  // namespace tobiro::stratum
