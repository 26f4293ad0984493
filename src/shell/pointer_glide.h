#pragma once
// The pointer glide: menus set a target and the pointer is moved towards it
// over the next frames, a quarter of the way (the CursorSpeed setting) per
// 1/60 s. Coordinates are back-buffer pixels; (-1, -1) is no target.
#include "platform/win_types.h"

#include <cstdint>

struct pointer_glide_t {
  std::int32_t target_x = -1, target_y = -1;
  // Where the glide put the pointer last; -1 before its first step.
  double position_x = -1.0, position_y = -1.0;
  // The pointer as read back right after that move: a window scaled from
  // the back buffer may round the point to a neighbouring pixel.
  LONG landed_x = 0, landed_y = 0;
  // Times the pointer was found away from where the glide put it.
  std::int32_t foreign_moves = 0;
  // Frame time not yet used up by steps.
  double pending = 0.0;
};

pointer_glide_t& PointerGlide();
bool PointerGlideTargetSet();
// Ends any glide: no target, its clocks and counts back at their start.
void CancelPointerGlide();
// One frame of the glide: `read` gives the pointer (false while it cannot
// be read) and `put` moves it. A glide ends on the target, when the user
// moved the pointer away from where the glide left it twice, or with
// CursorAutoMove off.
void GlideCursor(double step, bool (*read)(POINT*), void (*put)(POINT));
