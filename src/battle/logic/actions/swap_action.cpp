/*
 * Lets a one-cell user trade places with an adjacent target of any size. swap_allowed checks the
 * pair, swap_positions works out both new cells and tests them on the grid, and swap_t::apply runs
 * the two in that order before it moves anything. The AI gets its answer from the same two
 * functions through swap_verdict, so its forecast and the real use follow the same rules. Facing,
 * dash and held units are settled only once the swap is known to fit.
 */
#include "battle/logic/actions/swap_action.h"

#include <climits>
#include <memory>

#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/held_placement.h"
#include "battle/logic/actions/knockback_action.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

namespace {

// A cell off the grid where both units wait during the fit test, so that neither blocks the
// other's new place.
constexpr horizontal_t<int> lifted{-100, -100};

std::int32_t size_of(const unit::unit_t& unit) { return unit.area().right - unit.area().left; }

// One axis of the exchange: the user's and the target's new coordinate.
std::pair<int, int> swap_axis(int user_low, int target_low, int target_high)
{
  // target_high is the target's last cell, inclusive. With the target on 5..6, a user at 4 goes to
  // 6 and the target to 4..5; a user at 7 goes to 5 and the target to 6..7. A user already within
  // 5..6 keeps its coordinate on this axis, and so does the target.
  if (target_high == target_low) return {target_low, user_low};
  if (user_low < target_low) return {target_high, user_low};
  if (user_low > target_high) return {target_low, target_low + 1};
  return {user_low, target_low};
}

bool fits(const unit::unit_t& unit, horizontal_t<int> p)
{
  const info::unitinf_t* record = unit.current_record;
  return unit.system && record && placement_free(*unit.system, p, record->id, size_of(unit), record->type, false);
}

}  // namespace

bool swap_allowed(const unit::unit_t& user, const unit::unit_t& target)
{
  return &user != &target && !is_fixed(target) && link_usable(user) && link_usable(target) &&
         rects_adjacent(user.area(), target.area()) && size_of(user) == 1;
}

swap_positions_t swap_positions(unit::unit_t& user, unit::unit_t& target)
{
  const h_rect_t<int>& t = target.area();
  const auto [user_x, target_x] = swap_axis(user.cell.x, t.left, t.right - 1);
  const auto [user_y, target_y] = swap_axis(user.cell.y, t.top, t.bottom - 1);
  swap_positions_t out{{target_x, target_y}, {user_x, user_y}, false};
  const horizontal_t<int> user_cell = user.cell;
  const horizontal_t<int> target_cell = target.cell;
  // The new cells are computed before this point, because lifting changes the positions they
  // derive from. Both units must be lifted before either is tested, and both go back whatever the
  // result.
  user.set_position(lifted);
  target.set_position(lifted);
  out.fit = fits(user, out.user) && fits(target, out.target);
  user.set_position(user_cell);
  target.set_position(target_cell);
  return out;
}

std::int32_t swap_verdict(unit::unit_t& user, unit::unit_t& target)
{
  // The && keeps a pair that is not allowed from being lifted at all.
  return swap_allowed(user, target) && swap_positions(user, target).fit ? 0 : 2;
}

bool swap_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& a = *user->unit;
  unit::unit_t& b = *target.unit;
  if (!swap_allowed(a, b) || target.marks_set()) return false;
  const swap_positions_t to = swap_positions(a, b);
  if (!to.fit) return false;
  // Taken before either unit moves, since the centres change afterwards. A nonzero first parameter
  // keeps the user's facing; otherwise the user turns towards the target.
  const std::int32_t d = param_int(*record, 0) != 0 ? a.dir
                                                    : dir_from_vector(b.area_center().x - a.area_center().x,
                                                                      b.area_center().y - a.area_center().y);
  if (to.user != a.cell) {
    a.set_position(to.user);
    a.dir = d;
    order->user_dir = d;
    order->user_dir_set = true;
    order->new_area = a.area();
    order->user_moved = true;
    if (param_int(*record, 1) != 0) {
      auto dash = std::make_unique<act::dash_actor_t>();
      dash->unit = a.id;
      dash->direction = a.dir;
      dash->cell_x = to.user.x;
      dash->cell_y = to.user.y;
      dash->with_regard = (party_flags(a) & 1u) != 0;
      dash->turn_unit = a.id;
      order->push_suborder(std::move(dash));
    }
    // A unit the user holds comes along onto the user's new cell.
    place_held_noting(*order, order->user_subject, a);
  }
  if (to.target != b.cell) {
    release_hold(*order, b);
    b.set_position(to.target);
    // Eight directions, so adding 4 turns the target opposite to d: 6 becomes 2.
    b.dir = (d + 4) % 8;
    subject.direction = b.dir;
    subject.area_end = b.area();
  }
  return true;
}

}  // namespace tobiro::battle::logic
