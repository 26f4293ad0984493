/*
 * Keeps a held unit standing on its holder and records every such move in the order of the use.
 * Placement picks a cell and reports a real change through a callback, and the noting variant
 * turns that callback into entries in the order. The rest answers whether a one-cell unit stands
 * on a kind-5 trap, with the answer remembered per participant.
 */
#include "battle/logic/actions/held_placement.h"

#include <cmath>
#include <limits>

#include "battle/logic/actions/moved_units.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t trap_kind_turning_away = 5;

// Right and bottom are exclusive, and the pair's y holds the z coordinate. The strict comparison
// keeps the first of equals: for a 2 x 2 area from (4, 6) and the point (4.5, 6), both (4, 6) and
// (5, 6) are 0.5 away and (4, 6) wins. An empty area returns its top-left corner.
horizontal_t<int> nearest_cell(const h_rect_t<int>& area, float_pair point)
{
  horizontal_t<int> best{area.left, area.top};
  float best_distance = std::numeric_limits<float>::max();
  for (int z = area.top; z < area.bottom; ++z) {
    for (int x = area.left; x < area.right; ++x) {
      const float dx = float(x) - point.x;
      const float dz = float(z) - point.y;
      const float distance = std::sqrt(dx * dx + dz * dz);
      if (distance < best_distance) {
        best_distance = distance;
        best = {x, z};
      }
    }
  }
  return best;
}

}  // namespace

bool trap_of_kind_5(const lower_t* object)
{
  const auto* trap = dynamic_cast<const ltrap_t*>(object);
  return trap && trap->record && trap->record->value_word == trap_kind_turning_away;
}

bool on_trap_of_kind_5(const system_t& system, const h_rect_t<int>& area)
{
  if (area.right - area.left > 1 || area.bottom - area.top > 1) return false;
  const std::int32_t cell = std::int32_t(grid_no_of({area.left, area.top}));
  for (const auto& [at, lower] : system.registry.lowers())
    if (at == cell && trap_of_kind_5(lower.get())) return true;
  return false;
}

bool participant_on_trap(combatant_t& participant)
{
  const unit::unit_t& unit = *participant.unit;
  const h_rect_t<int>& area = unit.area();
  // The memo is keyed by the area's top-left corner, and the registry scan runs again only when
  // that corner differs or nothing is remembered yet.
  if (!participant.memo_valid || participant.memo_x != area.left || participant.memo_z != area.top) {
    participant.memo_x = area.left;
    participant.memo_z = area.top;
    participant.memo_valid = true;
    participant.on_trap = unit.system && on_trap_of_kind_5(*unit.system, area);
  }
  return participant.on_trap;
}

void place_held(unit::unit_t& holder, const on_moved_t& on_moved)
{
  if (!holder.hug) return;
  unit::hug_t& hold = *holder.hug;
  const std::shared_ptr<unit::unit_t> held = hold.held.lock_unit();
  if (!held) return;
  // The mark is written before the early return further down, so it follows the holder even when
  // the held unit already stands on the right cell.
  if (const std::shared_ptr<unit::unit_t> live_holder = hold.holder.lock_unit())
    hold.mark_a = {live_holder->area().left, live_holder->area().top};

  const h_rect_t<int>& area = holder.area();
  horizontal_t<int> target{area.left, area.top};
  const info::unitinf_t* record = holder.current_record;
  if (record && record->class_code > 1) {
    if (const std::shared_ptr<unit::hug_t> held_in = unit::hug_in(*held))
      target = nearest_cell(area, rect_center(unit::unit_front_rect(*held_in)));
  }
  // Taken by value, because set_position changes the area and the callback needs the old one.
  const h_rect_t<int> before = held->area();
  if (before.left == target.x && before.top == target.y) return;
  held->set_position(target);
  on_moved(*held, before);
}

void place_held_noting(act::action_t& order, act::subject_t& subject, unit::unit_t& holder)
{
  place_held(holder,
             [&](unit::unit_t& moved, const h_rect_t<int>& before) { note_unit_moved(order, subject, moved, before); });
}

void note_unit_moved(act::action_t& order, act::subject_t& subject, unit::unit_t& unit,
                     const h_rect_t<int>& area_before)
{
  bool shown = false;
  // The loop does not stop at the first match, since several subjects may carry the same unit id
  // and each must show the new area. The user is checked as well, because a unit can be both user
  // and target.
  for (const std::unique_ptr<act::subject_t>& s : order.subjects) {
    if (s->unit_id != unit.id) continue;
    s->area = unit.area();
    shown = true;
  }
  if (order.user_id == unit.id) {
    order.user_area = unit.area();
    shown = true;
  }
  if (!shown) {
    const auto [entry, fresh] = subject.moved_units.try_emplace(unit.id, act::moved_area_t{area_before, unit.area()});
    // For a unit going from A to B to C in separate calls, the entry ends as before A and after C;
    // try_emplace leaves the first "before" alone.
    if (!fresh) entry->second.after = unit.area();
  }
  add_moved_unit(unit);
}

}  // namespace tobiro::battle::logic
