// Geometric questions the battle rules ask about the floor grid.
#pragma once

namespace tobiro::battle::logic {

// The facing 0-7 (clockwise from north, y growing southwards) nearest to the
// vector; a vector halfway between two facings takes the even one. -1 for
// the zero vector.
int dir_from_vector(float x, float y);

}  // namespace tobiro::battle::logic
