#include "battle/unit/condition_advance.h"

#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/condition_changes.h"
#include "game_data/store/condition_list.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::unit {

namespace {

constexpr std::int32_t condition_hold = 0x24000009;

// The unit's battle memory, made on first use.
logic::log_t& memory_of(unit_t& unit)
{
  if (auto* npc = dynamic_cast<npc_unit_t*>(&unit)) return npc->ai_memory();
  if (dynamic_cast<player_unit_t*>(&unit)) {
    if (!unit.pc) unit.pc = std::make_shared<logic::pc_t>();
    return *unit.pc;
  }
  if (!unit.log) unit.log = std::make_shared<logic::log_t>();
  return *unit.log;
}

// A slowed or hasted unit is held every other turn; without either the
// hold ends.
void alternate_hold(unit_t& unit)
{
  const std::int32_t state = unit.passive_27_28_state();
  std::int32_t& hold = memory_of(unit).counter;
  hold = state == 0 || hold != 0 ? 0 : state;
}

// The marks the valets' regrouping left for this turn.
void clear_turn_marks()
{
  const data::dungeon_t& dungeon = data::dungeon_section_get();
  if (!dungeon.pair_flag && dungeon.pair_map.empty()) return;
  data::dungeon_t& changed = data::dungeon_section_for_change();
  changed.pair_map.clear();
  changed.pair_flag = false;
}

// Every trap with a limited life loses a turn; those at 0 leave the floor.
void run_down_traps(system_t& system, advance_conditions_result_ex& result)
{
  const auto ends = [&](const std::pair<std::int32_t, std::shared_ptr<lower_t>>& entry) {
    auto* trap = dynamic_cast<ltrap_t*>(entry.second.get());
    if (!trap || trap->rem == trap_lasts) return false;
    // A life already used up (a saved one may be) ends without counting
    // below the smallest int.
    if (trap->rem > 1) {
      --trap->rem;
      result.lasting_traps.push_back(entry.second);
      return false;
    }
    trap->rem = 0;
    result.ended_traps.push_back(entry.second);
    return true;
  };
  if (std::erase_if(system.registry.lowers(), ends) == 0) return;
  result.traps_ended = true;
  system.registry.count_lower_change();
}

// The timed world effects lose a turn; the bits they held are noted once,
// before the first runs out.
void run_down_world_effects(conditions_t& world, advance_conditions_result_ex& result)
{
  std::int32_t bits = 0;
  for (const auto& [turns, word] : world.extra) bits |= std::int32_t(word);
  const auto runs_out = [&](std::pair<std::int32_t, std::uint32_t>& effect) {
    if (--effect.first >= 0) return false;
    if (!result.world_ended) {
      result.world_ended = true;
      result.world_bits_before = bits;
    }
    return true;
  };
  if (std::erase_if(world.extra, runs_out) != 0) world.update_mask();
}

}  // namespace

void advance_unit_conditions(unit_t& unit, advance_conditions_result_t& result)
{
  const data::condition_list_t* now = unit.conditions();
  if (now && !now->slots.empty()) {
    const bool hold = unit.has_condition(condition_hold);
    const bool halve = (unit.type_word() & type_word_valet) != 0;
    const data::passive_counts_t counts = unit.passive_entries(info::passive_condition_speed);
    const bool player = (unit.type_word() & type_word_player) != 0;
    const data::condition_change_t change = data::advance_conditions(unit.conditions_for_update(), counts, halve, hold,
                                                                     player ? &result.flagged_ended : nullptr);
    result.ended = change.removed;
    result.before = change.ids_before;
  }
  alternate_hold(unit);
}

std::unique_ptr<advance_conditions_result_t> unit_t::advance_conditions()
{
  auto result = std::make_unique<advance_conditions_result_t>();
  advance_unit_conditions(*this, *result);
  return result;
}

std::unique_ptr<advance_conditions_result_t> player_unit_t::advance_conditions()
{
  const bool time_stands = system && system->conditions().stw.has_value();
  auto result = std::make_unique<advance_conditions_result_ex>();
  advance_unit_conditions(*this, *result);
  // The turn block counts the player's turns in e4 and those spent while
  // time stood still in e5.
  if (system) {
    ++system->turns.block().e4;
    if (time_stands) ++system->turns.block().e5;
  }
  const std::vector<std::int32_t>& ints = data::integer_section_get();
  const std::int32_t turns = ints.size() > data::player_turns_entry ? ints[data::player_turns_entry] : 0;
  data::set_integer_value(data::player_turns_entry, turns + 1);
  clear_turn_marks();
  if (!pc) pc = std::make_shared<logic::pc_t>();
  pc->pc_flag = passive_28_27_state() != 0 && !pc->pc_flag;
  if (system) {
    if (!time_stands) run_down_traps(*system, *result);
    run_down_world_effects(system->conditions(), *result);
  }
  return result;
}

}  // namespace tobiro::battle::unit
