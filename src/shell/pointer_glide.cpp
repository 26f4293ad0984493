#include "shell/pointer_glide.h"

#include "shell/settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGlideStep = 1.0 / 60.0;

void EndGlide(pointer_glide_t& g) { g = pointer_glide_t{}; }

LONG Nearest(double v) { return static_cast<LONG>(std::lround(v)); }

}  // namespace

pointer_glide_t& PointerGlide()
{
  static pointer_glide_t glide;
  return glide;
}

void CancelPointerGlide() { EndGlide(PointerGlide()); }

bool PointerGlideTargetSet()
{
  const pointer_glide_t& g = PointerGlide();
  return g.target_x != -1 || g.target_y != -1;
}

void GlideCursor(double step, bool (*read)(POINT*), void (*put)(POINT))
{
  pointer_glide_t& g = PointerGlide();
  if (settings::CursorAutoMove == 0 || !PointerGlideTargetSet()) {
    EndGlide(g);
    return;
  }
  // A speed below 1 would overshoot or divide by zero.
  const double speed = std::max<double>(settings::CursorSpeed, 1);
  for (g.pending += step; g.pending >= kGlideStep; g.pending -= kGlideStep) {
    POINT p{};
    if (!read(&p)) return;
    if (p.x == g.target_x && p.y == g.target_y) {
      EndGlide(g);
      return;
    }
    if (g.position_x < 0.0 && g.position_y < 0.0) {
      g.position_x = p.x;
      g.position_y = p.y;
    } else if ((g.landed_x != p.x || g.landed_y != p.y) && ++g.foreign_moves >= 2) {
      EndGlide(g);
      return;
    }
    auto advance = [speed](double& position, std::int32_t target) {
      const double move = (target - position) / speed;
      position = std::fabs(move) < 1.0 ? target : position + move;
    };
    advance(g.position_x, g.target_x);
    advance(g.position_y, g.target_y);
    const POINT to{Nearest(g.position_x), Nearest(g.position_y)};
    put(to);
    // Put on its target the pointer may still read a pixel off it.
    if (to.x == g.target_x && to.y == g.target_y) {
      EndGlide(g);
      return;
    }
    // The next step compares the pointer with where this move left it, as
    // read, so that the rounding of a scaled window is not taken for the
    // user's hand.
    POINT landed = to;
    read(&landed);
    g.landed_x = landed.x;
    g.landed_y = landed.y;
  }
}
