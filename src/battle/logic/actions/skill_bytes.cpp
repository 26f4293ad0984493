/*
 * Reads flags, motion and costs straight from a skill record's bytes; only the bit reader checks
 * its range, answering false outside it.
 */
#include "battle/logic/actions/skill_bytes.h"

#include <algorithm>

#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

bool skill_bit(const info::skillinf_t& record, int byte, int bit)
{
  if (byte < 0 || byte >= static_cast<int>(sizeof record) || bit < 0 || bit > 7) return false;
  return (skill_field<std::uint8_t>(record, static_cast<std::size_t>(byte)) >> bit) & 1u;
}

std::int32_t skill_motion(const info::skillinf_t& record) { return skill_field<std::int32_t>(record, 8); }

skill_costs_t skill_costs(const info::skillinf_t& record)
{
  return {skill_field<std::int8_t>(record, 4), skill_field<std::int8_t>(record, 5),
          skill_field<std::int16_t>(record, 6)};
}

std::int32_t cost_taken(std::int32_t cost, std::int32_t current)
{
  if (cost >= 0) return cost;
  // A cost of -5 takes 3 from a value of 3 and 5 from 20; a negative value counts as 0.
  return std::min(std::max(current, 0), -cost);
}

}  // namespace tobiro::battle::logic
