/*
 * Builds the passive map of a unit or valet into a shared slot and returns that map on later
 * calls. A valet's map is the unit's map with the youkon passives added, and the hit point bonus
 * is worked out from such a map in a local slot. A filled slot ignores new partners or youkon
 * values until its owner empties it.
 */
#include "game_data/store/unit_passives.h"

#include <algorithm>

#include "game_data/records/skill_records.h"
#include "game_data/store/valet_growth.h"

namespace tobiro::data {

namespace {

constexpr std::int32_t common_unit_passive = 0x24010003;

}  // namespace

void record_passives(std::int32_t unit_id, passive_map_t& map, std::span<const skill_reference_t> partners)
{
  for (const info::passiveinf_t& record : passive_records_of(unit_id)) {
    // A record with partner id 0 applies whatever the partners are.
    bool applies = true;
    if (record.partner_id != 0) {
      const bool named = std::any_of(partners.begin(), partners.end(), [&](const skill_reference_t& p) {
        return p.entry != nullptr && p.entry->skill_id == record.partner_id;
      });
      applies = (record.flags & 0x04) != 0 ? !named : named;
    }
    // The map keeps the record's address, so the records must outlive it.
    if (applies) map.emplace(record.kind, std::pair{passive_t{record.id, record.variant, &record}, 1u});
  }
}

const passive_map_t& cached_unit_object(shared_passive_map_t& slot, const info::unitinf_t& unit,
                                        std::span<const skill_reference_t> partners, bool add_common)
{
  if (slot) return *slot;
  slot = std::make_shared<passive_map_t>();
  record_passives(unit.id, *slot, partners);
  if (add_common && (unit.flags72 & 0x04) == 0) add_passive_source(common_unit_passive, *slot, 1);
  return *slot;
}

const passive_map_t& cached_valet_object(shared_passive_map_t& slot, const info::unitinf_t& unit,
                                         std::span<const skill_reference_t> partners, bool add_common)
{
  // A slot already filled by cached_unit_object would be returned here without youkon passives, so
  // a slot must serve only one of the two functions.
  if (slot) return *slot;
  cached_unit_object(slot, unit, partners, add_common);
  for (std::int32_t line = 1; line <= 3; ++line)
    for (std::int32_t k = 1; k <= valet_youkon(unit.id, line); ++k)
      add_passive_source(info::youkon_passive_base + line * 0x100 + k, *slot, 1);
  return *slot;
}

double valet_hp_bonus(double hp, const info::unitinf_t& unit, std::span<const skill_reference_t> partners)
{
  shared_passive_map_t slot;
  return passive_hp_bonus(cached_valet_object(slot, unit, partners, false), hp);
}

double adjusted_valet_hp(double hp, std::int32_t race_id, std::int32_t level, std::int32_t rank)
{
  const info::unitinf_t* unit = race_id != 0 ? find_unitinf(race_id) : nullptr;
  // Race 0 or a race without a unit record leaves the hit points as they came.
  if (unit == nullptr) return hp;
  const std::vector<skill_reference_t> partners = masterinf_skills_in_range(race_id, level, rank);
  return valet_hp_bonus(hp, *unit, partners);
}

}  // namespace tobiro::data
