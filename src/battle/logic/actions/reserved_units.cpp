/*
 * Moves units off the grid and back, and removes them from the battle for good. A unit set aside
 * stays in the registry at negative coordinates, and that sign is what place_unit_back later reads
 * to decide whether it needs a cell. Removal instead clears the unit's holds and turn chain
 * entries before erasing it from the registry. Where a unit is moved aside or returned, its new
 * area and direction go into the order, and a hold it was part of is dropped.
 */
#include "battle/logic/actions/reserved_units.h"

#include "battle/logic/actions/action.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/spiral.h"
#include "battle/system/battle_system.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/reserve_entry.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t last_spiral_offset = 99;
constexpr std::int32_t aside = -100;

horizontal_t<int> centre(const h_rect_t<int>& rect)
{
  // Right and bottom are exclusive: left 4 and right 7 give 4 + 2 / 2 = 5. An even width takes the
  // lower middle, so 4 and 6 give 4.
  return {rect.left + (rect.right - rect.left - 1) / 2, rect.top + (rect.bottom - rect.top - 1) / 2};
}

bool contains(const h_rect_t<int>& rect, horizontal_t<int> cell)
{
  return cell.x >= rect.left && cell.x < rect.right && cell.y >= rect.top && cell.y < rect.bottom;
}

// Takes the unit out of every hold it has a part in: the one it owns and
// the one it is held in.
void leave_holds(unit::unit_t& unit)
{
  if (const std::shared_ptr<unit::unit_t> holder = unit::hug_holder_of(unit)) holder->hug.reset();
  unit::clear_hug_slot(unit);
}

void leave_chain(unit_chain_t& chain, const unit::unit_t& unit)
{
  for (auto it = chain.chain.begin(); it != chain.chain.end();) {
    const std::shared_ptr<battle::unit_t> entry = it->second.lock();
    // Entries whose unit no longer exists are swept out along with this one.
    it = (!entry || entry.get() == &unit) ? chain.chain.erase(it) : std::next(it);
  }
  chain.chain_of_unit.erase(unit.id);
  // Erased only if the id still leads to this very unit, so another unit registered under the same
  // id keeps its entry. The second id is treated the same way.
  if (const auto found = chain.by_id.find(unit.id); found != chain.by_id.end() && found->second.lock().get() == &unit)
    chain.by_id.erase(found);
  if (const auto found = chain.by_second_id.find(unit.second_id);
      found != chain.by_second_id.end() && found->second.lock().get() == &unit)
    chain.by_second_id.erase(found);
}

std::shared_ptr<unit::unit_t> unit_of_serial(system_t& system, std::int32_t serial)
{
  const auto found = system.registry.units().find(serial);
  return found == system.registry.units().end() ? nullptr : std::dynamic_pointer_cast<unit::unit_t>(found->second);
}

}  // namespace

removed_units_t remove_units_of_id(system_t& system, std::int32_t unit_id)
{
  removed_units_t removed;
  for (auto it = system.registry.units().begin(); it != system.registry.units().end();) {
    const auto unit = std::dynamic_pointer_cast<unit::unit_t>(it->second);
    const info::unitinf_t* record = unit ? record_in_effect(*unit) : nullptr;
    if (!record || record->id != unit_id) {
      ++it;
      continue;
    }
    // The local shared pointer keeps the unit alive until the end of this pass, even after its map
    // entry is erased.
    removed.serials.push_back(unit->id);
    leave_holds(*unit);
    leave_chain(system.registry.chain(), *unit);
    it = system.registry.units().erase(it);
  }
  removed.removed = !removed.serials.empty();
  // Counts once per call, however many units went.
  if (removed.removed) system.registry.count_unit_removal();
  return removed;
}

unit::condition_edit_t release_hold(unit::unit_t& unit) { return unit::remove_condition(unit, info::condition_hold); }

unit::condition_edit_t drop_hold(unit::unit_t& unit)
{
  const bool holds = unit.hug && unit::hug_held(*unit.hug);
  // A unit outside any hold gets an empty edit, which drop_hold_condition takes as nothing to
  // present.
  if (!holds && !unit::hug_in(unit)) return {};
  return release_hold(unit);
}

void drop_hold_condition(act::action_t& order, unit::unit_t& unit)
{
  const unit::condition_edit_t edit = drop_hold(unit);
  if (edit.changed) condition_presentation()->present_changes(order, unit, edit.ids_before, {});
}

void set_unit_aside(act::action_t& order, action_t& action)
{
  if (!action.system || !action.user) return;
  const std::shared_ptr<unit::unit_t> unit = unit_of_serial(*action.system, action.user->unit->id);
  if (!unit) return;
  drop_hold_condition(order, *unit);
  // Both coordinates become negative, which marks the unit as off the grid for place_unit_back.
  unit->set_position({aside, aside});
  order.user_dir = unit->dir;
  // Read after the move, so the order receives the area off the grid, not the one the unit left.
  order.new_area = unit->area();
}

bool can_stand_free(const system_t& system, const unit::unit_t& unit, horizontal_t<int> cell)
{
  const info::unitinf_t* record = record_in_effect(unit);
  if (!record || !placement_free(system, cell, record->id, unit.size, record->type, false)) return false;
  // The unit itself is not skipped, so one still on the grid blocks the cells it covers.
  // place_unit_back asks only for units that are off it.
  for (const auto& [serial, other] : system.registry.units()) {
    const auto* standing = dynamic_cast<const unit::unit_t*>(other.get());
    if (standing && contains(standing->area(), cell)) return false;
  }
  return true;
}

placed_back_t place_unit_back(system_t& system, const data::reserve_t<3>& entry, unit::unit_t& unit,
                              const std::optional<h_rect_t<int>>& previous)
{
  placed_back_t result;
  // A unit already on the grid keeps its cell but may still be turned below.
  if (unit.area().left < 0 || unit.area().top < 0) {
    const horizontal_t<int> start = previous ? centre(*previous) : horizontal_t<int>{entry.values[3], entry.values[4]};
    horizontal_t<int> cell = start;
    if (!can_stand_free(system, unit, start)) {
      // Tries the spiral's cells in order and takes the first free one. If none of the 99 is free,
      // the unit goes to the start cell.
      for (std::int32_t n = 1; n <= last_spiral_offset; ++n) {
        const horizontal_t<int> candidate = spiral_cell(start, n, unit.dir);
        if (can_stand_free(system, unit, candidate)) {
          cell = candidate;
          break;
        }
      }
    }
    unit.set_position(cell);
    result.placed = true;
  }
  if (previous && !(*previous == unit.area())) {
    const horizontal_t<int> from = centre(unit.area());
    const horizontal_t<int> to = centre(*previous);
    const std::int32_t dx = to.x - from.x;
    const std::int32_t dy = to.y - from.y;
    // Only a diagonal displacement turns the unit.
    if (dx != 0 && dy != 0) {
      // From (5, 5) toward (7, 6) both differences are nonzero and the unit may turn; toward (7,
      // 5) it keeps its direction.
      const std::int32_t dir = dir_from_vector(static_cast<float>(dx), static_cast<float>(dy));
      if (dir != unit.dir) {
        unit.dir = dir;
        result.turned = true;
      }
    }
  }
  return result;
}

found_and_placed_t find_and_place_unit(system_t& system, const data::reserve_t<3>& entry,
                                       const std::optional<h_rect_t<int>>& previous)
{
  found_and_placed_t result;
  // The entry's first value is the unit's serial in the registry; if no unit has it, the result
  // stays empty and nothing moves.
  result.unit = unit_of_serial(system, entry.values[0]);
  if (!result.unit) return result;
  const placed_back_t placed = place_unit_back(system, entry, *result.unit, previous);
  result.turned = placed.turned;
  result.placed = placed.placed;
  return result;
}

void return_reserved_unit(system_t& system, const data::reserve_t<3>& entry, act::action_t& order)
{
  const found_and_placed_t found = find_and_place_unit(system, entry, order.user_area);
  if (!found.unit) return;
  // The hold is dropped even when the unit was already on the grid and did not move.
  drop_hold_condition(order, *found.unit);
  if (found.placed) order.new_area = found.unit->area();
  // The order's direction and its flag are written only on a real turn, so otherwise they keep
  // what they held.
  if (found.turned) {
    order.user_dir = found.unit->dir;
    order.user_dir_set = true;
  }
}

}  // namespace tobiro::battle::logic
