/*
 * Adds a trail to a billboard: while it lives, an update whose time crosses a multiple of the
 * interval hands vertex_mgr_add a copy placed at the current position.
 */
#include "effects/afterimage_billboard.h"

#include <cmath>

#include "effects/effect.h"
#include "effects/vertex_mgr.h"

namespace tobiro::effects {

CBBAfter::CBBAfter(double lifetime_, const BillboardParam& param, int kind_)
    : CBillboard(lifetime_, param, kind_), copy_lifetime(lifetime_)
{
}

bool CBBAfter::Update(double dt)
{
  if (!CBillboard::Update(dt)) return false;
  // With interval 0.1 and dt 0.02, reaching time 0.11 moves from step 0 to step 1 and drops a
  // copy; a dt spanning several steps still drops one.
  if (interval > 0.0 && std::floor((time - dt) / interval) != std::floor(time / interval)) DropAfterimage();
  return true;
}

void CBBAfter::DropAfterimage()
{
  // The position track and keep_mask are not copied, so the copy stays put and ends with its own
  // lifetime.
  BillboardParam start = initial;
  start.position = current.position;
  auto* copy = new CBillboard(copy_lifetime, start, kind);
  copy->current = current;
  copy->flags = flags & ~(kEffectRegistered | kEffectOwnedElsewhere);
  copy->group = group;
  copy->draw_mask = draw_mask;
  copy->time_scale = time_scale;
  copy->texture = texture;
  copy->depth_test = depth_test;
  copy->size = size;
  copy->anchor = anchor;
  copy->roll = roll;
  copy->colour = colour;
  copy->opacity = opacity;
  copy->uv = uv;
  vertex_mgr_add(copy);
}

}  // namespace tobiro::effects
