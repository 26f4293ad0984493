#include "shell/pointer_glide.h"

pointer_glide_t& PointerGlide()
{
  static pointer_glide_t glide;
  return glide;
}

bool PointerGlideTargetSet()
{
  const pointer_glide_t& g = PointerGlide();
  return g.target_x != -1 || g.target_y != -1;
}
