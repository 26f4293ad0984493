#pragma once
// The pointer glide: menus set a target in main-window client pixels and the
// pointer is moved towards it; (-1, -1) when there is none.
#include <cstdint>

struct pointer_glide_t {
  std::int32_t target_x = -1, target_y = -1;
};

pointer_glide_t& PointerGlide();
bool PointerGlideTargetSet();
