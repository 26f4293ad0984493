#include "battle/logic/actions/summon_permission.h"

#include <algorithm>
#include <set>
#include <vector>

#include "battle/logic/actions/summon_actions.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/use_permission.h"
#include "battle/system/battle_system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_section.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t effect_kind_random_summon = 71;
constexpr std::int32_t effect_kind_toggled_summon = 75;

bool has_kind(std::span<const info::skillinf_t> records, std::int32_t kind)
{
  return std::ranges::any_of(records, [kind](const info::skillinf_t& r) { return r.effect_kind == kind; });
}

// Someone the skill can be called on: for the range of every living unit,
// a unit it lists; for any other, a living unit of the chain.
bool someone_to_call_on(system_t& system, const info::skillinf_t& record)
{
  if (record.linked_id != range_living_units) return system.registry.chain().any_alive();
  for (const auto& [id, unit] : system.registry.units())
    if (unit && unit_alive(*unit) && !unit->has_passive(info::passive_darkness)) return true;
  return false;
}

// The party's valets that may come: not summon-only and not on the floor,
// grouped races once for each group.
std::int32_t valets_free_to_come(system_t& system)
{
  std::vector<std::int32_t> races;
  for (const auto& [race, valet] : data::valet_section_get())
    if (valet.valet_flag == 0 && !system.unit_exists(race, false)) races.push_back(race);
  std::set<std::int32_t> groups;
  return count_valet_entries(races, groups);
}

}  // namespace

bool player_may_summon(bool skip_checks, const unit::unit_t& unit, const info::skillinf_t& record)
{
  if (!skip_checks && !unit_may_use(unit, record)) return false;
  if (!unit.system || !someone_to_call_on(*unit.system, record)) return false;
  const std::span<const info::skillinf_t> records = data::skill_records_of(record.skill_id);
  if (has_kind(records, effect_kind_toggled_summon) && toggled_summon_refused(*unit.system)) return false;
  if (record.rank == 0) return true;
  if (unit::party_dp() < float(record.rank)) return false;
  if (skip_checks) return true;
  const std::int32_t free = valets_free_to_come(*unit.system);
  return std::ranges::none_of(records, [free](const info::skillinf_t& r) {
    return r.effect_kind == effect_kind_random_summon && free < r.first_param;
  });
}

}  // namespace tobiro::battle::logic
