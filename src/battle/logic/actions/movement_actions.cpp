/*
 * Each action does its work in before_compute and leaves its result in a different place. Retreat
 * records a result and queues a suborder, walk tries the steps out on the real units, puts them
 * back and stores a plan in the user's participant, and dash changes positions for good and queues
 * suborders to show it. Walk and dash first refuse a user that holds another unit, and both take
 * their direction from the user's facing. can_stand_at decides how far they get, with a mode that
 * says which occupants matter.
 */
#include "battle/logic/actions/movement_actions.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/held_placement.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_held_user = 228;
constexpr std::int32_t mode_swap = 3;
constexpr std::int32_t mode_ignore_units = 2;

horizontal_t<int> operator+(horizontal_t<int> a, horizontal_t<int> b) { return {a.x + b.x, a.y + b.y}; }
horizontal_t<int> operator-(horizontal_t<int> a, horizontal_t<int> b) { return {a.x - b.x, a.y - b.y}; }

std::int32_t chebyshev(horizontal_t<int> a, horizontal_t<int> b)
{
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

bool player_word(const unit::unit_t& unit) { return (unit.type_word() & 0x01) != 0; }

// The occupancy the user's own steps are tested with.
std::int32_t own_mode(const unit::unit_t& unit) { return player_word(unit) ? 1 : 0; }

// The right and bottom edges are exclusive, so a one-cell area holds exactly one cell.
bool inside(const h_rect_t<int>& rect, horizontal_t<int> cell)
{
  return cell.x >= rect.left && cell.x < rect.right && cell.y >= rect.top && cell.y < rect.bottom;
}

// The party's valets in chain order.
std::vector<std::shared_ptr<unit::unit_t>> party_valets(system_t& system, bool living)
{
  std::vector<std::shared_ptr<unit::unit_t>> valets;
  for (const std::shared_ptr<battle::unit_t>& unit : system.registry.chain().collect(living))
    if (auto valet = std::dynamic_pointer_cast<unit::unit_t>(unit); valet && valet->is_valet())
      valets.push_back(std::move(valet));
  return valets;
}

// The living valet of the party whose area holds the cell.
std::shared_ptr<unit::unit_t> party_valet_at(system_t& system, horizontal_t<int> cell)
{
  // Both area edges and chain order matter here: the first living valet whose area covers the cell
  // is returned, or null if none does.
  for (std::shared_ptr<unit::unit_t>& valet : party_valets(system, true))
    if (inside(valet->area(), cell)) return std::move(valet);
  return nullptr;
}

// A unit holding another while not held itself may not move; the refusal
// is logged.
bool refuse_held_user(act::action_t& order, const unit::unit_t& unit, const info::skillinf_t& record)
{
  if (!unit.hug || !unit.hug_partner.expired()) return false;
  bt_message_t message = bt_text_plain(text_held_user);
  unit::unit_message_name(message, unit);
  bt_message_put_skill(message, static_cast<std::uint32_t>(record.skill_id));
  order.push_show_log<3>(message.body);
  return true;
}

}  // namespace

bool retreat_t::before_compute(targets_t&)
{
  data::result_record_t& result = data::result_section_get();
  // Only a result still at -1 is filled in; one that is already set stays.
  if (result.latest_result == -1) result.latest_result = 1;
  // The same token goes to the lifecycle hold and, by move, into the suborder, so this method
  // keeps no reference to it after returning.
  auto token = std::make_shared<int>(0);
  if (system) system->lifecycle.hold_while(token);
  auto discard = std::make_unique<act::discard_object_so>();
  discard->variant = 7;
  discard->object = std::move(token);
  order->push_suborder(std::move(discard));
  return true;
}

bool walk_t::before_compute(targets_t&)
{
  unit::unit_t& walker = *user->unit;
  if (refuse_held_user(*order, walker, *record) || !system) return false;
  const std::int32_t steps = record->first_param;
  const horizontal_t<int> v = dir_offset(walker.dir);
  const horizontal_t<int> start = walker.cell;

  // First the reach without any swapping, tested with the walker's own mode. It is then pulled
  // back cell by cell while it ends on a living valet, at worst to the start.
  horizontal_t<int> free_reach = start;
  for (std::int32_t i = 0; i < steps && can_stand_at(walker, own_mode(walker), free_reach + v); ++i)
    free_reach = free_reach + v;
  while (free_reach != start && party_valet_at(*system, free_reach)) free_reach = free_reach - v;

  // The trial below moves real units, so their cells are saved first. Every path after this point
  // must reach the restoring loop, or the trial would become real.
  std::map<std::shared_ptr<unit::unit_t>, horizontal_t<int>> remembered;
  for (const auto& [id, object] : system->registry.units())
    if (auto unit = std::dynamic_pointer_cast<unit::unit_t>(object); unit && (unit->type_word() & 0xFF) != 0)
      remembered.emplace(unit, unit->cell);

  // Second reach, this time with swapping. It stops at the first cell that is blocked by something
  // other than a valet.
  for (std::int32_t i = 0; i < steps; ++i) {
    const horizontal_t<int> next = walker.cell + v;
    if (can_stand_at(walker, mode_swap, next)) {
      walker.set_position(next);
      continue;
    }
    const std::shared_ptr<unit::unit_t> valet = party_valet_at(*system, next);
    if (!valet) break;
    const horizontal_t<int> valet_cell = valet->cell;
    // The valet takes the walker's cell before the test is repeated, since it can only succeed
    // once the valet is out of the way. If something else still blocks the cell, the valet goes
    // back and the walk ends.
    valet->set_position(walker.cell);
    if (!can_stand_at(walker, mode_swap, next)) {
      valet->set_position(valet_cell);
      break;
    }
    walker.set_position(next);
  }

  combatant_t::walk_t plan;
  plan.planned = true;
  plan.start_x = start.x;
  plan.start_y = start.y;
  horizontal_t<int> end = free_reach;
  // The swapping walk is used only if it gets strictly farther. With a free reach of 2 cells and 4
  // by swapping, the end is the fourth cell and the displaced units without the player bit are
  // noted; at 2 and 2 the free reach stands and no positions are stored.
  if (chebyshev(start, free_reach) < chebyshev(start, walker.cell)) {
    end = walker.cell;
    for (const auto& [unit, cell] : remembered)
      if (unit->cell != cell && !player_word(*unit)) plan.positions[unit->id] = unit->cell;
  }
  // Must follow the noting of new positions above, which compares current cells with the saved
  // ones. The walker is reset separately because units with a zero low type byte are not in the
  // map.
  for (const auto& [unit, cell] : remembered) unit->set_position(cell);
  walker.set_position(start);
  if (end == start) return false;
  plan.distance = chebyshev(start, end);
  user->values = std::make_unique<combatant_t::walk_t>(std::move(plan));
  return true;
}

// Moves the user first and then clears valets off shared cells. The result only tells whether
// there are targets, not whether the user moved.
bool dash_t::before_compute(targets_t& targets)
{
  unit::unit_t& dasher = *user->unit;
  if (refuse_held_user(*order, dasher, *record)) return false;
  horizontal_t<int> v = dir_offset(dasher.dir);
  // Held in 64 bits so that negating the lowest 32-bit value cannot overflow. A count of -3 means
  // three steps backwards, with the facing kept.
  std::int64_t steps = record->first_param;
  if (steps < 0) {
    v = {-v.x, -v.y};
    steps = -steps;
  }
  const std::int32_t facing = dasher.dir;
  const std::int32_t width = dasher.area().right - dasher.area().left;
  const std::int32_t height = dasher.area().bottom - dasher.area().top;
  const std::shared_ptr<act::movement_record_t> movement = order->movement.lock();

  const horizontal_t<int> start = dasher.cell;
  horizontal_t<int> reached = start;
  for (std::int64_t i = 0; i < steps; ++i) {
    const horizontal_t<int> next = reached + v;
    // Stops in front of the order's focus area as well as in front of a cell the dasher cannot
    // stand on.
    if (inside(order->focus, next) || !can_stand_at(dasher, own_mode(dasher), next)) break;
    reached = next;
    // Records the whole area for each step, not just the cell: a 1 by 1 unit stepping to (5, 3)
    // adds the rectangle 5, 3, 6, 4.
    if (movement) movement->path.push_back({{next.x, next.y, next.x + width, next.y + height}, false});
  }

  if (reached != start) {
    dasher.set_position(reached);
    dasher.dir = facing;
    order->user_area = dasher.area();
    add_moved_unit(dasher);
    if (record->int_params[0] != 0) {
      auto dash = std::make_unique<act::dash_actor_t>();
      dash->unit = dasher.id;
      dash->direction = facing;
      dash->cell_x = reached.x;
      dash->cell_y = reached.y;
      dash->with_regard = player_word(dasher);
      dash->turn_unit = dasher.id;
      order->push_suborder(std::move(dash));
    }
    place_held_noting(*order, order->user_subject, dasher);
  }

  if (player_word(dasher) && system) {
    // Includes valets that are not living. This part also runs when the dash did not move the
    // user, so valets already sharing a cell are separated too.
    const std::vector<std::shared_ptr<unit::unit_t>> valets = party_valets(*system, false);
    std::vector<std::shared_ptr<unit::unit_t>> pushed;
    const auto shares_cell = [&](const unit::unit_t& valet) {
      if (valet.cell == dasher.cell) return true;
      return std::any_of(valets.begin(), valets.end(),
                         [&](const auto& other) { return other.get() != &valet && other->cell == valet.cell; });
    };
    // Every push restarts the scan, because the pushed valet may land on another one. Dashing
    // towards +x onto a valet at 5 sends it to 4; if a valet already stands there, the earlier of
    // the two in the chain goes on to 3. The loop ends when no valet that shares a cell can step
    // back.
    for (bool moved = true; moved;) {
      moved = false;
      for (const std::shared_ptr<unit::unit_t>& valet : valets) {
        if (!shares_cell(*valet) || !can_stand_at(*valet, mode_ignore_units, valet->cell - v)) continue;
        act::subject_t& subject = subject_for(*valet);
        const h_rect_t<int> before = valet->area();
        valet->set_position(valet->cell - v);
        const auto [entry, fresh] =
            subject.moved_units.try_emplace(valet->id, act::moved_area_t{before, valet->area()});
        // A valet pushed several times keeps the area it had before the first push and only has
        // its final area updated.
        if (!fresh) entry->second.after = valet->area();
        add_moved_unit(*valet);
        if (std::find(pushed.begin(), pushed.end(), valet) == pushed.end()) pushed.push_back(valet);
        moved = true;
        break;
      }
    }
    // Queued after the loop so that each valet gets one suborder with its final cell, however many
    // pushes it took.
    for (const std::shared_ptr<unit::unit_t>& valet : pushed) {
      auto dash = std::make_unique<act::dash_actor_t>();
      dash->unit = valet->id;
      dash->direction = valet->dir;
      dash->cell_x = valet->cell.x;
      dash->cell_y = valet->cell.y;
      dash->turn_unit = valet->id;
      order->push_suborder(std::move(dash));
    }
  }
  return !targets.empty();
}

}  // namespace tobiro::battle::logic
