/*
 * Brings what depends on a unit's cell up to date once the unit already stands there, since the
 * areas read here are its present ones. The two cores change routes, trails, detection and floor
 * state directly and report what has to be shown through callbacks. The functions around them bind
 * those callbacks to an order list or to a running action, so one core serves both ways of
 * presenting. For the player, the watched npcs, the bogey and the view scope follow after the
 * core, in that order.
 */
#include "battle/turn/procedure/step_bookkeeping.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "battle/act/stage_orders.h"
#include "battle/logic/class_cast.h"
#include "battle/logic/memory_queries.h"
#include "battle/logic/stage_changes.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/turn/ai/player_moved_marks.h"
#include "battle/turn/ai/valet_leader.h"
#include "battle/turn/ai/valet_memory.h"
#include "battle/turn/callbacks/aura_callbacks.h"
#include "battle/turn/callbacks/trigger_callbacks.h"
#include "battle/turn/procedure/detection_state.h"
#include "battle/turn/procedure/turn_participants.h"
#include "battle/turn/procedure/view_scope_action.h"
#include "battle/turn/views/detection_rule.h"
#include "battle/turn/views/view_updates.h"
#include "battle/turn/views/visibility_orders.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/npc_unit.h"
#include "dungeon/stratum.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::turn {

// The slot falls back on the null rule, which is why the cores call through it without a null
// test.
service_slot<detection_rule_t>& detection_rule() { return null_object_slot<detection_rule_t, null_detection_rule_t>(); }
const slot_listing listed_detection_rule{detection_rule};

namespace {

// Record flags: the unit stands as an object (byte 70), it tramples what it
// walks over (byte 74), it steps at once when trampled (byte 69).
constexpr std::uint8_t record_object = 0x02;
constexpr std::uint8_t record_tramples = 0x01;
constexpr std::uint8_t record_steps_when_trampled = 0x40;
// The reveal mode that asks the unit's record and the floor.
constexpr std::int32_t revealed_by_record = 0;

std::int32_t room_of_cell(const stratum::implement_t* floor, std::int32_t cell)
{
  // A missing floor and a missing cell both give -1, the same value the callers treat as standing
  // in no room.
  if (!floor || cell < 0) return -1;
  return floor->room_of(stratum::grid_no(cell));
}

bool is_doorway_of(const stratum::implement_t& floor, std::int32_t room, std::int32_t cell)
{
  const std::vector<stratum::grid_no>& doorways = floor.room_doorways(room);
  return std::find(doorways.begin(), doorways.end(), stratum::grid_no(cell)) != doorways.end();
}

logic::log_t& memory_of(unit::unit_t& unit)
{
  // An npc keeps its log in its AI memory, another unit in its `pc`, which is made on first use,
  // so callers always get a log to write to.
  if (auto* npc = logic::class_cast<unit::npc_unit_t>(&unit)) return npc->ai_memory();
  if (!unit.pc) unit.pc = std::make_shared<logic::pc_t>();
  return *unit.pc;
}

// A cell off the floor is never part of a route.
void remember_route_cell(logic::log_t& memory, std::int32_t cell)
{
  if (cell >= 0) logic::remember_cell(memory.queue, cell, route_cap);
  // Set even when the cell was skipped for being negative.
  memory.route_fresh = true;
}

// The route starts afresh once at the turn its reset names; otherwise the
// cell left is remembered before the cell entered.
void note_route(logic::log_t& memory, std::int32_t new_cell, std::int32_t old_cell, std::uint32_t turn)
{
  // The reset is used up by setting it to -1, so it works for one step. With a reset at turn 12, a
  // step from 40 to 41 in that turn empties the queue and remembers just 41; the next step, to 42,
  // offers 41 and then 42 as usual.
  if (memory.route_reset_turn == static_cast<std::int32_t>(turn)) {
    memory.route_reset_turn = -1;
    memory.route_reset_seen = static_cast<std::int32_t>(turn);
    memory.queue.clear();
  } else {
    remember_route_cell(memory, old_cell);
  }
  remember_route_cell(memory, new_cell);
}

h_rect_t<int> grown(const h_rect_t<int>& area, std::int32_t by)
{
  // Grown by 1, the area 4,4,5,5 becomes 3,3,6,6.
  return {area.left - by, area.top - by, area.right + by, area.bottom + by};
}

bool overlaps(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  // The edges are exclusive, so areas that merely touch do not overlap: 3,3,6,6 meets 5,5,6,6 but
  // not 6,3,7,4.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Records the player's view of the npc after its step: by distance while
// the player holds a scope token, else as its room shows it.
void refresh_view_of(system_t& system, unit::unit_t& player, unit::unit_t& npc, std::int32_t room_new,
                     std::int32_t room_old, bool moved, const view_consumer_t& consume)
{
  view_recorder_t& recorder = *view_recorder();
  logic::scoped_t update;
  // Set before either path consumes the update, because the consumer in npc_step_orders reads
  // `blind` through this pointer.
  update.shown_state = &recorder.marker_state(player);
  if (player.pc && player.pc->scope_token) {
    recorder.note_sighted(system, player, npc, static_cast<std::int32_t>(*player.pc->scope_token), update);
    consume(std::move(update));
    return;
  }
  const stratum::implement_t* floor = system.floor();
  const std::int32_t player_room =
      room_of_cell(floor, static_cast<std::int32_t>(grid_no_of({player.area().left, player.area().top})));
  // After a move, only crossing the border of the player's room matters. With the player in room
  // 2, a step from room 2 to 3 goes on, while 2 to 2 or 3 to 4 returns. A player outside the rooms
  // returns here too, so further down two units with room -1 are never taken for sharing a room.
  if (player_room == -1 || (moved && (room_old == player_room) == (room_new == player_room))) return;
  const std::int32_t npc_room =
      room_of_cell(floor, static_cast<std::int32_t>(grid_no_of({npc.area().left, npc.area().top})));
  // A level-1 enemy shows itself on a floor that reveals enemies.
  const bool seen = npc.is_visible() && (npc_room == player_room ||
                                         overlaps(npc.area(), grown(player.area(), player.sight_range().cells)) ||
                                         is_revealed_enemy(npc, revealed_by_record));
  // Both outcomes are recorded: an npc that left the player's room, is out of the player's sight
  // range and is not revealed is noted as not seen.
  recorder.note_shown(npc, seen, update);
  update.marks_dirty = true;
  consume(std::move(update));
}

// The bogey stands in for the player on its cell.
void put_bogey_beside(unit::unit_t& player)
{
  if (!player.system || !player.system->party.bogey()) return;
  battle::unit_t& bogey = *player.system->party.bogey();
  // A full unit is moved through set_position; a plain one gets its cell written directly.
  if (auto* full = logic::class_cast<unit::unit_t>(&bogey))
    full->set_position(player.cell);
  else
    bogey.cell = player.cell;
}

// The units under a trampling npc that step at once when trampled.
void queue_trampled_units(system_t& system, const unit::unit_t& npc)
{
  for (const auto& [id, unit] : system.registry.units()) {
    if (!unit || unit.get() == &npc || !unit->record || !(unit->record->flags69 & record_steps_when_trampled)) continue;
    // One shared cell is enough, so a large npc can queue several units with one step.
    if (!overlaps(logic::unit_area(*unit), npc.area())) continue;
    system.turns.queue_immediate_step(id);
  }
}

// Leaving a room through one of its doorways records that doorway; the
// enemies left in the room learn its other ways out.
void note_room_left(system_t& system, const stratum::implement_t& floor, unit::unit_t& player, std::int32_t new_cell,
                    std::int32_t old_cell)
{
  const std::int32_t room = room_of_cell(&floor, new_cell);
  const std::int32_t old_room = room_of_cell(&floor, old_cell);
  // The doorway cells meant here lie outside the room: the step must end in no room and on a cell
  // listed for the old one. Stepping straight from one room into another records no exit doorway.
  if (room == -1 && new_cell != old_cell && old_room != -1 && is_doorway_of(floor, old_room, new_cell)) {
    if (!player.pc) player.pc = std::make_shared<logic::pc_t>();
    player.pc->exit_doorway = new_cell;
  }
  // From here on the player has left a room; a step within the same room, or one begun outside the
  // rooms, teaches the enemies nothing.
  if (old_room == -1 || old_room == room) return;
  for (const auto& [id, unit] : system.registry.units()) {
    auto* enemy = logic::class_cast<unit::enemy_unit_t>(unit.get());
    if (!enemy) continue;
    const std::int32_t at = static_cast<std::int32_t>(grid_no_of({enemy->area().left, enemy->area().top}));
    if (room_of_cell(&floor, at) != old_room) continue;
    // With doorways 50, 61 and 75 and a player who stepped onto 61, each enemy in the old room is
    // given 50 and 75.
    for (const stratum::grid_no doorway : floor.room_doorways(old_room))
      if (static_cast<std::int32_t>(doorway) != new_cell)
        logic::remember_cell(enemy->ai_memory().trail, static_cast<std::int32_t>(doorway), trail_cap);
  }
}

}  // namespace

void update_visibility_orders(act::order_list_t& orders, unit::npc_unit_t& npc, bool force)
{
  visibility_list_t sink(orders);
  npc.update_visibility(sink, force);
}

void player_step(unit::unit_t& player, std::int32_t new_cell, std::int32_t old_cell, const unit::sight_t& sight,
                 const detection_callback_t& on_detection, const sighting_callback_t& on_sighting)
{
  system_t* system = player.system;
  if (!system) return;
  stratum::implement_t* floor = system->strata.floor();
  const std::int32_t room = room_of_cell(floor, new_cell);
  detection_rule()->update_detection(player, on_detection);

  if (floor && new_cell >= 0) {
    // With unlimited sight the room is not entered, and mark_seen below gets 0 instead of 1.
    if (!sight.unlimited && room != -1) floor->enter_room(room);
    floor->mark_seen(grid_point_of(stratum::grid_no(new_cell)), sight.unlimited ? 0 : 1);
  }
  // Players' routes are dated by `turn_count` and npcs' by `npc_turn_count`; a reset turn must be
  // set in the count its unit is compared with.
  note_route(memory_of(player), new_cell, old_cell, system->turns.block().turn_count);
  if (floor && old_cell >= 0) note_room_left(*system, *floor, player, new_cell, old_cell);
  // An empty callback returns at once, which spares player_step_action the sight tests.
  player_sightings(player, new_cell, old_cell, on_sighting);
}

void player_step_orders(act::order_list_t& orders, unit::unit_t& player, std::int32_t new_cell, std::int32_t old_cell,
                        bool quiet, bool forced)
{
  // Read once, so the core and the view scope work with the same range whatever the callbacks do
  // in between.
  const unit::sight_t sight = player.sight_range();
  player_step(
      player, new_cell, old_cell, sight, [&](bool on) { make_change_aura(orders, player, on, true); },
      [&](bool seen_by_unit, bool sees_unit) { present_cell_passives(orders, player, seen_by_unit, sees_unit); });
  // Comes after the core, so the hides and shows of the watched npcs follow the aura and passive
  // orders in the list.
  visibility_list_t sink(orders);
  unit::refresh_watched_visibility(sink);
  put_bogey_beside(player);
  update_view_scope_orders(orders, player, new_cell, sight, quiet, forced);
}

void player_step_action(act::action_t& action, unit::unit_t& player, std::int32_t new_cell, std::int32_t old_cell)
{
  if (new_cell != old_cell && player.system) mark_player_moved(*player.system);
  const unit::sight_t sight = player.sight_range();
  // Set by the callback during the step and read after it. Detection switching off counts as a
  // change just as switching on does.
  bool detection_changed = false;
  player_step(player, new_cell, old_cell, sight, [&](bool on) {
    detection_changed = true;
    push_aura_suborder(action, player, on);
  });
  visibility_in_action_t sink(action);
  unit::refresh_watched_visibility(sink);
  put_bogey_beside(player);
  update_view_scope_in_action(action, player, new_cell, sight, detection_changed, true);
}

void npc_step_core(unit::unit_t& npc, std::int32_t new_cell, std::int32_t old_cell, bool refresh_view,
                   const view_consumer_t& consume, const detection_callback_t& on_detection,
                   const sighting_callback_t& on_sighting)
{
  system_t* system = npc.system;
  if (!system) return;
  // The cells of object units are gathered again on their next use.
  if (npc.record && (npc.record->flags70 & record_object)) system->population.forget_marked_cells();
  const stratum::implement_t* floor = system->floor();
  const std::int32_t room_new = room_of_cell(floor, new_cell);
  const std::int32_t room_old = room_of_cell(floor, old_cell);
  // The view is recorded before the detection state is updated, so its orders come ahead of an
  // aura change.
  if (refresh_view) {
    if (auto* player = logic::class_cast<unit::unit_t>(system->player_unit().get()))
      refresh_view_of(*system, *player, npc, room_new, room_old, new_cell != old_cell, consume);
  }
  detection_rule()->update_detection(npc, on_detection);
  if (npc.record && (npc.record->flags74 & record_tramples)) queue_trampled_units(*system, npc);
  note_route(memory_of(npc), new_cell, old_cell, system->turns.block().npc_turn_count);
  auto* npc_unit = logic::class_cast<unit::npc_unit_t>(&npc);
  if (npc_unit && npc.is_valet() && (npc.flags[0] & state_valet))
    if (const std::shared_ptr<battle::unit_t> leader = leader_of(npc, {false, true, false})) {
      // The leader is remembered by its top left cell; without a leader the last remembered cell
      // stays as it is.
      const h_rect_t<int> area = logic::unit_area(*leader);
      leader_cell(npc_unit->ai_memory()) = static_cast<std::int32_t>(grid_no_of({area.left, area.top}));
    }
  // The counterpart to note_room_left, on the way in: an npc that steps from doorway cell 61 into
  // the room it belongs to keeps 61 in its trail. A placed unit, with old cell -1, has no such
  // doorway.
  if (npc_unit && floor && old_cell >= 0 && room_new != -1 && room_new != room_old &&
      is_doorway_of(*floor, room_new, old_cell))
    logic::remember_cell(npc_unit->ai_memory().trail, old_cell, trail_cap);
  npc_sightings(npc, new_cell, old_cell, on_sighting);
}

void npc_step_orders(act::order_list_t& orders, unit::unit_t& npc, std::int32_t old_cell, bool refresh_view)
{
  // The new cell is taken from the npc's area, so the npc must have been moved before the call.
  const std::int32_t cell = static_cast<std::int32_t>(grid_no_of({npc.area().left, npc.area().top}));
  const std::vector<std::int32_t> anchor{npc.id};
  npc_step_core(
      npc, cell, old_cell, refresh_view,
      [&](logic::scoped_t&& update) {
        act::flush_stage_changes_group(orders, update, anchor, false, update.shown_state->blind, false);
      },
      [&](bool on) { make_change_aura(orders, npc, on, true); },
      [&](bool seen_by_unit, bool sees_unit) {
        // The system needs no test, as the core returns before any callback when there is none.
        // The passives belong to the player, so the orders are made for the player and not for the
        // npc that stepped.
        if (auto* player = logic::class_cast<unit::unit_t>(npc.system->player_unit().get()))
          present_cell_passives(orders, *player, seen_by_unit, sees_unit);
      });
}

}  // namespace tobiro::battle::turn
