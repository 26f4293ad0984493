#pragma once
// The pointer glide: menus set a target in main-window client pixels and the
// pointer is moved towards it; (-1, -1) when there is none.
#include <cstdint>

struct pointer_glide_t {
  std::int32_t target_x = -1, target_y = -1;
  // Where the glide put the pointer last; -1 before its first step.
  double position_x = -1.0, position_y = -1.0;
  // Pointer moves the glide did not make.
  std::int32_t foreign_moves = 0;
};

pointer_glide_t& PointerGlide();
bool PointerGlideTargetSet();
