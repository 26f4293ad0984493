// World-space arrows the stage shows while their holders keep them, such as
// the one a menu's aimed shot points along the player's facing.
#pragma once

#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::Interface {

struct arrow_t {
  std::uint32_t colour = 0;  // ARGB
  D3DXVECTOR3 start{};
  D3DXVECTOR3 end{};
  float width = 0.0f;
};

}  // namespace tobiro::Interface
