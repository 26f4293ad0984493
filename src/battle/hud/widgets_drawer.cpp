/*
 * Gives a panel its place in the core's draw nodes and, for movable ones, in its advancers and
 * owned nodes too. move_to only records a motion, and each live advance runs slide until the
 * target is reached. The exact place is kept in doubles beside the float position and the bone.
 */
#include "battle/hud/widgets_drawer.h"

#include <algorithm>
#include <cmath>

#include "backends/translation_matrix.h"
#include "runtime/core.h"

namespace tobiro::Interface {

widgets_drawer_t::widgets_drawer_t(const std::shared_ptr<widgets_drawer_t>& self, core::core_t& owner,
                                   const D3DXVECTOR2& position, std::int32_t priority)
    : draw::has_children_t(priority, 0.0f), core(owner)
{
  set_weak_this(self);
  bone = make_translation_matrix(position.x, position.y);
  core.draw_nodes.add(self);
}

movable_widgets_drawer_t::movable_widgets_drawer_t(const std::shared_ptr<movable_widgets_drawer_t>& self,
                                                   core::core_t& owner, const D3DXVECTOR2& at)
    : widgets_drawer_t(self, owner, at, kPanelPriority), position(at), x_(at.x), y_(at.y)
{
  core.advancers.add(self);
  suicider::own(core.owned, self);
}

void movable_widgets_drawer_t::place(double x, double y)
{
  // The bone is rebuilt only when a whole coordinate changes: going from 10.2 to 10.9 keeps it,
  // going on to 11.1 replaces it.
  const bool moved = std::trunc(x) != std::trunc(x_) || std::trunc(y) != std::trunc(y_);
  x_ = x;
  y_ = y;
  position = {float(x), float(y)};
  if (moved) bone = make_translation_matrix(position.x, position.y);
}

void movable_widgets_drawer_t::move_to(const D3DXVECTOR2& target, bool immediate, bool remove_after)
{
  if (immediate) {
    x_ = target.x;
    y_ = target.y;
    position = target;
    bone = make_translation_matrix(target.x, target.y);
    motion_.reset();
    // A motion of zero length, so the next live advance finds the panel arrived and removes it
    // there, not inside this call.
    if (remove_after) motion_ = motion_t{x_, y_, x_, y_, true};
    return;
  }
  if (target.x == position.x && target.y == position.y && !remove_after) return;
  motion_ = motion_t{x_, y_, target.x, target.y, remove_after};
}

bool movable_widgets_drawer_t::slide(double dt)
{
  if (!motion_) return false;
  const double dx = motion_->target_x - x_;
  const double dy = motion_->target_y - y_;
  if (std::hypot(dx, dy) > 1.0) {
    const auto towards = [dt](double d) {
      // The speed falls with the square root of the distance: 100 units away with dt 0.01 the step
      // is 50 * 10 * 0.01 = 5. The minimum keeps a long frame from overshooting.
      const double move = std::min(std::fabs(d), 50.0 * std::sqrt(std::fabs(d)) * dt);
      return d < 0.0 ? -move : move;
    };
    place(x_ + towards(dx), y_ + towards(dy));
    return false;
  }
  // Read before the reset below empties the motion.
  const bool remove = motion_->remove_after;
  x_ = motion_->target_x;
  y_ = motion_->target_y;
  position = {float(x_), float(y_)};
  bone = make_translation_matrix(position.x, position.y);
  motion_.reset();
  if (remove) suicide();
  return remove;
}

void movable_widgets_drawer_t::advance(const inputter::state_t& state)
{
  if (state.live) slide(state.dt);
}

}  // namespace tobiro::Interface
