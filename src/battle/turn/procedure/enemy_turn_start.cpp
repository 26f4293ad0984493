/*
 * Opens an enemy's turn by appending to the caller's order list: the opening order, then dormancy,
 * the condition advance, the lasting HP effects and growth. An enemy that is dormant after the
 * doze step ends the call there, so none of the later steps run for it. Waking and falling dormant
 * edit the conditions first and then present the difference between the id lists from before and
 * after. While time stands, the doze, the effect countdown and the visibility update are skipped,
 * and the condition and HP steps receive the flag instead.
 */
#include "battle/turn/procedure/enemy_turn_start.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "battle/logic/battle_memory_access.h"
#include "battle/logic/engine/ai_streams.h"
#include "battle/logic/grid_queries.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/condition_orders.h"
#include "battle/turn/procedure/turn_conditions.h"
#include "battle/turn/end/turn_end_hp.h"
#include "battle/turn/end/turn_end_services.h"
#include "battle/turn/ai/enemy_memory.h"
#include "battle/turn/helpers/chain_walks.h"
#include "battle/turn/end/valet_orders.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/enemy_unit.h"
#include "dungeon/stratum.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/condition_list.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::int32_t condition_dormant = 0x24000019;
// The largest signed 32-bit value, so the count does not run out in practice; `wake_if_touched`
// ends dormancy by erasing the slot.
constexpr double dormant_turns = 2147483647.0;
// Byte 51 bit 2 of a condition record: it keeps its bearer awake.
constexpr std::uint32_t condition_keeps_awake = 0x0400;
// Side-word bit 9 changes the enemy's turn and lets it grow.
constexpr std::uint32_t side_grows = 0x200;
constexpr std::uint32_t friendly_side = 0xFF;

// With a related unit the order follows both units; without one it runs
// as a chain of its own.
void anchor(act::toppable_t& order, const unit::unit_t& unit, const unit::unit_t* related)
{
  order.chained = false;
  if (related) {
    // An order names its units either in `units` or in `unit`, so each branch resets the one it
    // does not use.
    order.unit = 0;
    order.units = {unit.id, related->id};
    act::set_after_all(order, false);
  } else {
    order.unit = unit.id;
    order.units.clear();
    act::set_after_all(order, true);
  }
}

std::int32_t top_left_cell(const unit::unit_t& unit)
{
  // One cell stands for the whole unit, even when its area covers several.
  return static_cast<std::int32_t>(grid_no_of({unit.area().left, unit.area().top}));
}

// One of the low eight bits is enough: a type word of 0x01 passes, 0x200 alone does not.
bool party_unit(const battle::unit_t& unit) { return (unit.type_word() & friendly_side) != 0; }

// The first party unit of the chain, other than the enemy, that passes.
template <class Test>
bool any_party_unit(system_t& system, const unit::unit_t& enemy, Test&& test)
{
  // The enemy is left out by address, since its own type word could pass the side test and it
  // would then count as its own neighbour.
  return walk_chain_any(system.registry.chain(), [&](const chain_unit_t& unit) {
    return unit.get() != &enemy && party_unit(*unit) && test(*unit);
  });
}

bool floor_object_in(const system_t& system, const h_rect_t<int>& area)
{
  return std::any_of(system.registry.lowers().begin(), system.registry.lowers().end(), [&](const auto& entry) {
    // A floor object counts here whatever its record; as above, the right and bottom edges lie
    // outside the area.
    if (!entry.second) return false;
    const horizontal_t<int> at = entry.second->cell;
    return at.x >= area.left && at.x < area.right && at.y >= area.top && at.y < area.bottom;
  });
}

bool near_a_doorway(const stratum::implement_t& floor, std::int32_t room, horizontal_t<int> at)
{
  const std::vector<stratum::grid_no>& doorways = floor.room_doorways(room);
  return std::any_of(doorways.begin(), doorways.end(), [&](stratum::grid_no doorway) {
    const horizontal_t<int> d = grid_point_of(doorway);
    // The larger of the two axis distances decides, so diagonals count as near: a doorway at (5,5)
    // rules out (4,4) and (6,5), but not (7,5).
    return std::max(std::abs(d.x - at.x), std::abs(d.y - at.y)) <= 1;
  });
}

double doze_chance(const unit::unit_t& enemy)
{
  // The strongest record decides and factors are not added up: 10 and 30 give 30. With no record
  // the chance stays 0.
  double chance = 0.0;
  for (const info::passiveinf_t* record : enemy.passive_records(info::passive_assumed_form))
    chance = std::max(chance, double(record->factor));
  return chance;
}

// Whether nothing keeps the enemy awake where it stands; the roll comes
// last, so that the stream moves only when the roll decides.
bool may_fall_dormant(system_t& system, unit::enemy_unit_t& enemy)
{
  const stratum::implement_t* floor = system.floor();
  const std::int32_t cell = top_left_cell(enemy);
  const std::int32_t room = floor && cell >= 0 ? floor->room_of(stratum::grid_no(cell)) : -1;
  // -1 also covers a null floor and a negative cell, so this return is what makes the `*floor`
  // further down valid.
  if (room == -1) return false;
  const unit::sight_t sight = enemy.sight_range();
  const logic::near_options_t reach{sight.cells, sight.unlimited};
  const std::shared_ptr<battle::unit_t> player = system.player_unit();
  // The test that accepts everything only asks whether the chain holds a unit at all; with neither
  // a player nor a chain, nobody can be near.
  if (player || walk_chain_any(system.registry.chain(), [](const chain_unit_t&) { return true; })) {
    if (player && logic::unit_near(enemy, *player, room, reach)) return false;
    if (any_party_unit(system, enemy,
                       [&](const battle::unit_t& unit) { return logic::unit_near(enemy, unit, room, reach); }))
      return false;
  }
  const std::vector<std::int32_t> conditions = enemy.condition_ids();
  if ((unit::condition_flag_union(conditions) & condition_keeps_awake) != 0) return false;
  if (floor_object_in(system, enemy.area())) return false;
  // Measured from the top-left cell alone, also for an enemy that covers more cells.
  if (near_a_doorway(*floor, room, {enemy.area().left, enemy.area().top})) return false;
  logic::ai_t& ai = enemy.ai_memory();
  return Xorshift::chance(doze_chance(enemy), logic::extra_stream(enemy, ai));
}

// The tally of the lasting HP effects goes to the enemy's HP; the death
// that follows is the turn end's.
void apply_enemy_turn_result(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related,
                             turn_end_hp_t& tally)
{
  // A total of 0 is not enough to stop: changes may be recorded beside it, and they still have to
  // be presented.
  if (tally.total == 0 && tally.changes.empty()) return;
  if (!present_turn_end_hp(orders, enemy, tally, related)) return;
  // Reached only when the presentation returns true; the deactivation is queued ahead of the death
  // orders, which take their cause from the tally.
  act::npc_deactivate_with_link(orders, enemy);
  turn_end_services()->handle_death(orders, enemy, related, tally.cause, tally.cause_detail);
}

}  // namespace

bool wake_if_touched(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related)
{
  // Copied before the erase, because the presentation needs the list that still holds the dormant
  // condition.
  const std::vector<std::int32_t> before = enemy.condition_ids();
  std::vector<data::condition_list_t::slot_t>& slots = enemy.conditions_for_update().slots;
  const auto dormant = [](const data::condition_list_t::slot_t& slot) { return slot.entry.id == condition_dormant; };
  // Every matching slot goes at once, so duplicates cannot keep the enemy dormant. When none
  // matched, no order is added.
  if (std::erase_if(slots, dormant) == 0) return false;
  present_condition_changes_as_orders(orders, enemy, before, enemy.condition_ids(), {}, related, 0, false);
  return true;
}

bool enemy_doze(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related)
{
  system_t* system = enemy.system;
  auto* doser = dynamic_cast<unit::enemy_unit_t*>(&enemy);
  // False lets the turn go on, so a unit without a system or of another class is simply treated as
  // awake.
  if (!system || !doser) return false;
  const std::shared_ptr<battle::unit_t> player = system->player_unit();
  if (enemy.has_condition(condition_dormant)) {
    const auto touches = [&](const battle::unit_t& unit) {
      return logic::rects_adjacent(unit.footprint(), enemy.area());
    };
    // A successful wake returns false, so the enemy continues its turn in this same call and does
    // not roll for dormancy again.
    if (player && touches(*player) && wake_if_touched(orders, enemy, related)) return false;
    if (any_party_unit(*system, enemy, touches) && wake_if_touched(orders, enemy, related)) return false;
    return true;
  }
  if (!may_fall_dormant(*system, *doser)) return false;
  const unit::condition_edit_t edit = unit::add_condition(enemy, condition_dormant, dormant_turns);
  // An edit that changed nothing leaves the enemy awake and presents nothing.
  if (!edit.changed) return false;
  present_condition_changes_as_orders(orders, enemy, edit.ids_before, enemy.condition_ids(), {}, related, 0, false);
  return true;
}

void enemy_turn_start(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related, std::int32_t cycle)
{
  auto opening = act::make_order<act::on_enemy_t>(enemy.id);
  anchor(*opening, enemy, related);
  orders.push_back(std::move(opening));
  // With a latest result other than -1 the call ends with just the opening order queued; neither
  // the streams nor the conditions are touched.
  if (data::result_section_get().latest_result != -1) return;

  const bool time_stands = enemy.system && enemy.system->conditions().stw.has_value();
  if (auto* npc = dynamic_cast<unit::npc_unit_t*>(&enemy)) {
    logic::ai_t& ai = npc->ai_memory();
    started(ai) = true;
    // Both streams step before the dormancy and time checks, so a dormant enemy or standing time
    // uses up the same steps as an ordinary turn. Moving these lines below the checks would shift
    // the later draws.
    logic::target_pick_stream(ai).step();
    logic::choice_rng(ai).step();
    ai.turn_notes.clear();
    if (!time_stands) {
      if (enemy.has_passive(info::passive_assumed_form) && enemy_doze(orders, enemy, related)) return;
      // The count stops at 0: 2 becomes 1, then 0, and stays there. Turns spent dormant do not use
      // it up.
      if (effect_turns(ai) > 0) --effect_turns(ai);
      update_visibility_orders(orders, *npc, false);
    }
  }
  // From here on units that are not an `npc_unit_t` take part as well.
  advance_turn_conditions(orders, enemy, related, time_stands);
  turn_end_hp_t tally;
  turn_end_hp_effects(orders, enemy, related, tally, cycle, -1, time_stands);
  apply_enemy_turn_result(orders, enemy, related, tally);
  if ((enemy.type_word() & side_grows) != 0) grow_at_turn_end(orders, enemy, related);
}

}  // namespace tobiro::battle::turn
