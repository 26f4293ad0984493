/*
 * Works out a unit's reach as the largest offset, along either axis, of its skills' ranges. Two
 * cases return a configured reach at once, without the later bonus: a flag in the record and a
 * skill whose range spans the floor. Otherwise a configured minimum applies first and the bonus
 * comes last.
 */
#include "battle/logic/unit_reach.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

#include "battle/logic/range_offsets.h"
#include "battle/logic/skill_fields.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

namespace {

// Range ids that let a unit aim anywhere on the floor.
bool reaches_far(std::int32_t range)
{
  return range == range_every_open_cell || (range >= range_open_but_own && range <= range_objects_and_player) ||
         range == range_living_units || range == range_sphere_centre;
}

}  // namespace

int uses_line_variant(const info::skillinf_t* skill, std::int32_t type_word)
{
  // Bit 0x04 wins over 0x08 when both are set. With neither, the type word decides: 0x200 shares a
  // bit with 0x201 and gives 0, 0x100 shares none and gives 1.
  if (!skill || (skill->flags80 & 0x04)) return 0;
  if (skill->flags80 & 0x08) return 1;
  return (type_word & 0x201) ? 0 : 1;
}

int unit_reach(std::span<const std::int32_t> skills, const info::unitinf_t& record, std::int32_t type_word)
{
  if (record.reserved75 & 0x02) return data::bt_config_int_or(data::config_fixed_reach, 20);
  const bool second_type = (type_word & 0xFF00) != 0;
  std::map<std::int32_t, int> ranges;  // range id -> variant, ascending
  for (const std::int32_t id : skills) {
    const info::skillinf_t* skill = data::find_skillinf(id);
    if (!skill || (second_type && !(skill->flags84 & 0x20))) continue;
    const std::int32_t range = skill->linked_id;  // byte 12: the skill's range
    if (reaches_far(range)) return data::bt_config_int_or(data::config_whole_floor_reach, 10);
    if (range == range_own_attack) continue;
    // When two skills share a range, the first one listed sets the variant, so the order of the
    // ids can matter.
    ranges.try_emplace(range, uses_line_variant(skill, type_word));
  }
  std::int64_t reach = data::bt_config_int_or(data::config_minimum_reach, 3);
  for (const auto& [range, variant] : ranges) {
    for (const range_offset_t& o : range_offsets_all(find_range({range, {}}, record.class_code), variant)) {
      // Unreadable coordinates never become cells.
      if (o.x == INT_MIN || o.y == INT_MIN) continue;
      // The values are widened before abs and the sum. With a minimum of 3, an offset of -4,2
      // gives 4, and a bonus of 2 then makes 6.
      reach = std::max({reach, std::abs(std::int64_t{o.x}), std::abs(std::int64_t{o.y})});
    }
  }
  if (record.flags72 & 0x08) reach += data::bt_config_int_or(data::config_reach_bonus, 2);
  return static_cast<int>(std::clamp<std::int64_t>(reach, INT_MIN, INT_MAX));
}

}  // namespace tobiro::battle::logic
