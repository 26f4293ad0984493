// The chances of the floor's special items: draws from the two streak
// streams of the game data, whose runs of one outcome are broken.
#pragma once

#include <cstddef>

namespace tobiro::data {

// A chance of p from streak stream 0 or 1.
bool drop_streak_chance(double p, std::size_t stream);

}  // namespace tobiro::data
