// A unit vanishing in smoke: two rows of four puffs behind where it stands
// and the puff's sound.
#pragma once

#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::Interface {

// Puffs of ten times the size, scattered by the size, one row a size above
// the point and one two sizes above and further back; in effect group 2.
void smoke_burst(const D3DXVECTOR3& at, std::int32_t size);

}  // namespace tobiro::Interface
