/*
 * Matches the unit's equipment attack passives against the three worn items and builds an attack
 * description for the skill found. The choice is kept in a cache the caller owns, which has to be
 * set back to 0 before a change of equipment can show.
 */
#include "battle/unit/equipment_attack.h"

#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/equipment_queries.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::unit {

namespace {

constexpr std::int32_t equipment_attack_value = 0x220000F0;

std::int32_t chosen_skill(const unit_t& unit)
{
  if (!unit.has_passive(info::passive_equipment_attack)) return no_equipment_attack;
  const std::array<std::int32_t, 3> worn =
      data::equipped_ids(data::item_section_get(data::game_data_store().items), unit.record ? unit.record->id : 0);
  // The first matching entry wins, so the order of the passives matters.
  for (const auto& [passive, count] : unit.passive_entries(info::passive_equipment_attack))
    if (data::signed_filter_match3({passive->target1, passive->target2, passive->target3}, worn))
      return passive->skill_id;
  return no_equipment_attack;
}

}  // namespace

attack_description_t equipment_attack_info(const unit_t& unit, std::int32_t& cache, std::int32_t& value)
{
  if (cache == 0) cache = chosen_skill(unit);
  // "No skill" is cached too, as it is not 0. The qualified call bypasses virtual dispatch; an
  // override that calls this function would otherwise call itself forever.
  if (cache == no_equipment_attack) return unit.unit_t::attack_info(value);
  const attack_source_t& source = unit.attack_source();
  const info::skillinf_t* skill = source.skill ? source.skill : data::find_skillinf(source.skill_id);
  value = equipment_attack_value;
  return {false, cache, skill ? unit.passive_86_entries(*skill) : data::passive_counts_t{}, false, false};
}

}  // namespace tobiro::battle::unit
