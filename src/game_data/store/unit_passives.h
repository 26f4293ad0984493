// The passives of a unit record and of a valet: the record's own passives
// as its partners allow them, the common passive, the youkon passives, and
// the hit points they add.
#pragma once

#include <cstdint>
#include <span>

#include "game_data/record_queries.h"
#include "game_data/store/passive_map.h"

namespace tobiro::data {

// A record with a partner applies while a listed skill names the partner;
// with its absence bit, only while none does.
void record_passives(std::int32_t unit_id, passive_map_t& map, std::span<const skill_reference_t> partners);
// Built into the slot on first use; the common passive joins unless the
// unit record suppresses it.
const passive_map_t& cached_unit_object(shared_passive_map_t& slot, const info::unitinf_t& unit,
                                        std::span<const skill_reference_t> partners, bool add_common);
// The unit passives plus, per youkon line i (1 to 3) with value n, the
// passives 0x2C010000 + i x 0x100 + 1 .. n.
const passive_map_t& cached_valet_object(shared_passive_map_t& slot, const info::unitinf_t& unit,
                                         std::span<const skill_reference_t> partners, bool add_common);
double valet_hp_bonus(double hp, const info::unitinf_t& unit, std::span<const skill_reference_t> partners);
// The hit points after the bonuses of the valet race's passives that its
// master record opens at the level and rank.
double adjusted_valet_hp(double hp, std::int32_t race_id, std::int32_t level, std::int32_t rank);

}  // namespace tobiro::data
