/*
 * Function objects that take passive entries one at a time and gather a list, sum, range, mask or
 * count in their members. Every call returns false, so the result is read from the members
 * afterwards.
 */
#include "battle/logic/passive_visitors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game_data/records/skill_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint32_t liftable = 0x8 | 0x10 | 0x20 | 0x100 | 0x200 | 0x400 | 0x800;

// Negative values can only lower lo and the others only raise hi; NaN fails both comparisons and
// changes nothing.
void widen(double v, double& lo, double& hi)
{
  if (v < 0.0)
    lo = std::min(lo, v);
  else if (v > hi)
    hi = v;
}

}  // namespace

bool counter_skill_roll_t::operator()(const info::passiveinf_t& entry) const
{
  const float reals[] = {entry.addend, entry.factor, entry.turn_factor};
  // A side outside 0 to 2 is rejected before the draw, leaving the stream untouched.
  if (side >= 0 && side < 3 && Xorshift::chance(reals[side], stream)) passed.push_back(&entry);
  return false;
}

bool first_real_sum_t::operator()(const info::passiveinf_t& entry) const
{
  if (!std::isnan(entry.addend)) sum += entry.addend;
  return false;
}

bool range_visitor_t::operator()(const info::passiveinf_t& entry) const
{
  widen(entry.factor, lo, hi);
  return false;
}

bool side_range_visitor_t::operator()(const info::passiveinf_t& entry) const
{
  // INT32_MIN in target2 matches any value.
  if (entry.target2 != INT32_MIN && entry.target2 != value) return false;
  const bool side = (entry.target1 == 1 && (side_mask & 1u)) || (entry.target1 == 3 && (side_mask & 2u));
  if (side) widen(entry.factor, lo, hi);
  return false;
}

bool restriction_or_t::operator()(const info::passiveinf_t& entry) const
{
  mask |= static_cast<std::uint32_t>(entry.target1);
  return false;
}

bool restriction_clear_t::operator()(const info::passiveinf_t& entry) const
{
  // Bits outside `liftable` survive: a mask of 0xC cleared with 0xC leaves 0x4.
  mask &= ~(static_cast<std::uint32_t>(entry.target1) & liftable);
  return false;
}

bool item_allowance_t::operator()(const info::passiveinf_t& entry) const
{
  const std::int64_t room = std::int64_t{entry.target3} - count;
  const std::int32_t limit = entry.target2;
  if (limit >= 0) {
    // With count 3, target3 5 and target2 4, room is 2, so 2 are taken and count reaches 5.
    const std::int64_t take = std::min<std::int64_t>(room, limit);
    if (take > 0) {
      count += static_cast<std::int32_t>(take);
      taken += static_cast<std::int32_t>(take);
    }
  }
  // Updated even when the entry grants nothing.
  smallest_argument = std::min(smallest_argument, entry.target1);
  return false;
}

}  // namespace tobiro::battle::logic
