/*
 * Builds a level record by applying one level change to a default state, dropping the change's
 * result, and tests a unit's type and kind bits.
 */
#include "game_data/store/store_helpers.h"

#include "game_data/records/unit_records.h"

namespace tobiro::data {

level_state level_record_at(std::int32_t level)
{
  level_state state;
  info::level_result_t ignored;
  apply_level_change(state, ignored, level, level_cap(2), false);
  return state;
}

bool is_type6_or_plain_type7(const info::unitinf_t& unit)
{
  return unit.type == 6 || (unit.type == info::unit_type_weapon && (unit.kind_bits & 0x10) == 0);
}

}  // namespace tobiro::data
