// Units in a saved battle: each writes one keyed group, and comes back
// from it with a new id; holds find their partners through the map from
// saved ids to new ones once every unit is back.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/unit/unit_base.h"

namespace tobiro::battle::unit {

horizontal_t<int> read_saved_position(const tdx_value_t& saved);
// The creation record of a restored unit: a new id from the serial counter
// and every saved member, or its default when missing or ill-typed.
unit_init_t make_unit_init_from_save(system_t* system, std::int32_t& serial, const info::unitinf_t& record,
                                     const tdx_value_t& saved, std::uint32_t type_word);
// The unit of the class the saved "type" names: bit 0 the player, bit 7
// the bogey, another low bit a valet, else an enemy.
std::shared_ptr<battle::unit_t> restore_unit(system_t* system, std::int32_t& serial, const info::unitinf_t& record,
                                             const tdx_value_t& saved);

std::int32_t saved_race_member(const tdx_value_t& saved, std::int32_t fallback);
std::int32_t saved_unit_member(const tdx_value_t& saved, std::int32_t fallback);

// The maker the battle restores its units with. Saved battles are outside
// input: a group without a type, a second player or bogey or a unit
// reaching past the floor is left out with a log line.
battle::unit_maker_t& unit_classes_maker();

}  // namespace tobiro::battle::unit
