/*
 * Answers for a computer-moved unit out of the player's data. Level, HP, passives and conditions
 * are read from the data store on each call, so a change there shows at once. Sight and the
 * equipment attack are kept in mutable members, which lets the const getters fill them on first
 * need.
 */
#include "battle/unit/bogey_unit.h"

#include <typeinfo>

#include "battle/system/battle_system.h"
#include "battle/unit/condition_advance.h"
#include "battle/unit/equipment_attack.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/status_section.h"

namespace tobiro::battle::unit {

bogey_unit_t::bogey_unit_t(const unit_init_t& init) : npc_unit_t(init) {}

std::int32_t bogey_unit_t::level() const { return data::pc_section_get().level; }
std::int32_t bogey_unit_t::best_level() const { return data::pc_section_get().best_level; }

std::int32_t bogey_unit_t::clamp_experience(std::int32_t mode)
{
  // Without a system, a player unit, or a player that is a unit_t, the answer is 0.
  if (system)
    if (const std::shared_ptr<battle::unit_t> player = system->player_unit())
      if (auto* unit = dynamic_cast<unit_t*>(player.get())) return unit->clamp_experience(mode);
  return 0;
}

double bogey_unit_t::hp() const { return data::status_section_get().hp; }

attack_description_t bogey_unit_t::attack_info(std::int32_t& value) const
{
  return equipment_attack_info(*this, attack_cache_, value);
}

bool bogey_unit_t::attack_overridden() const
{
  // 0 means no attack has been chosen yet, so the description is asked instead.
  if (attack_cache_ != 0) return attack_cache_ != no_equipment_attack;
  return !attack_description().last;
}

sight_t bogey_unit_t::sight_range() const
{
  if (has_passive(info::passive_unlimited_sight)) return {0, true};
  // The passive is tested before the cache, so unlimited sight never depends on a stored range.
  if (sight_cache_ == 0) sight_cache_ = player_sight_cells(*this);
  return {sight_cache_, false};
}

void bogey_unit_t::stat_bonuses(stats_t& out, const stats_t& base) const
{
  // Named explicitly, so an override in npc_unit_t would be passed over.
  unit_t::stat_bonuses(out, base);
  add_dungeon_stat_bonuses(out);
}

void bogey_unit_t::equipment_bonuses(stats_t& out, const stats_t& base) const { out = equipment_.bonuses(*this, base); }

void bogey_unit_t::add_equipment_bonuses(stats_t& stats, const stats_t& base) const
{
  // Adds to what stats already holds, where equipment_bonuses overwrites its output.
  const stats_t& bonuses = equipment_.bonuses(*this, base);
  for (std::size_t i = 0; i < stats.size(); ++i) stats[i] += bonuses[i];
}

// The player's conditions advance with the player.
std::unique_ptr<advance_conditions_result_t> bogey_unit_t::advance_conditions() { return nullptr; }

data::shared_passive_map_t bogey_unit_t::passive_source() const { return data::current_player(); }

bool bogey_unit_t::own_passive(std::int32_t kind) const
{
  // A class that gives its passives another way asks passive_source.
  if (typeid(*this) != typeid(bogey_unit_t)) return unit_t::own_passive(kind);
  // Only the presence of the kind counts, not what is stored under it.
  const data::passive_map_t& own = data::current_player_map();
  return own.find(kind) != own.end();
}

const data::condition_list_t* bogey_unit_t::conditions() const { return &data::status_section_get().conditions; }

data::condition_list_t& bogey_unit_t::conditions_for_update() { return data::status_section_for_change().conditions; }

}  // namespace tobiro::battle::unit
