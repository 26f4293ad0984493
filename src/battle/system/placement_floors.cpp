/*
 * Picks the floor records whose data a floor's contents are drawn from, shifted by the
 * difficulty's offsets. The four choosers look up an offset, let near_floor_info find a record
 * that exists, and keep the answer in their own slot of floor_optionals. reset_floor_optionals
 * empties the slots, which must happen before a change of floor or difficulty can take effect.
 */
#include <climits>

#include "battle/system/battle_system.h"
#include "game_data/drop_tables.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle {

namespace {

// The values index floor_optionals, one slot per chooser.
enum floor_choice : std::size_t { leveled_choice, placement_choice, reward_choice, enemy_choice };

// The dungeon case of the difficulty's per-dungeon offsets: 0 any other
// dungeon, then the three special dungeons.
std::size_t dungeon_case(const info::floorinf_t* current)
{
  if (!current) return 0;
  switch (current->serial) {
    case info::maze_rank1_serial:
      return 1;
    case info::maze_rank2_serial:
      return 2;
    case info::maze_rank3_serial:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

const info::floorinf_t* strata_t::near_floor_info(std::int32_t offset) const
{
  const info::floorinf_t* current = floor_state_.record;
  if (offset == 0) return current;
  const std::int32_t id = floor_state_.floor_id;
  const std::int32_t step = offset > 0 ? -1 : 1;
  // The search runs from the full offset back toward the current floor: at 1005 with offset 3 it
  // tries 1008, 1007 and 1006, then keeps the current record.
  for (std::int32_t k = offset; k != 0; k += step) {
    const std::int64_t shifted = std::int64_t{id} + k;
    // Only ids in the same thousand count, so 1999 with offset 1 does not reach 2000. The 64-bit
    // sum keeps the range test free of overflow.
    if (shifted < INT_MIN || shifted > INT_MAX || shifted / 1000 != id / 1000) continue;
    if (const info::floorinf_t* record = data::find_floorinf(std::int32_t(shifted))) return record;
  }
  return current;
}

const info::floorinf_t* strata_t::leveled_floor_info()
{
  std::optional<const info::floorinf_t*>& cached = floor_optionals[leveled_choice];
  // The optional tells a choice not yet made from a null record, so a null answer is cached too.
  if (!cached) {
    const std::size_t which = dungeon_case(floor_state_.record);
    const auto number = std::uint16_t(floor_state_.word & 0xFFFF);
    std::int32_t offset = 0;
    if (hub.difficulty())
      for (const info::difficulty_placement_step_t& step : hub.difficulty()->placement_steps) {
        if (step.threshold == 0) break;
        // The first threshold not below the number decides: with 10, 20 and 0, number 12 takes the
        // second step, while 25 meets the 0 and keeps offset 0.
        if (step.threshold >= number) {
          offset = step.per_level[which];
          break;
        }
      }
    cached = near_floor_info(offset);
  }
  return *cached;
}

const info::floorinf_t* strata_t::placement_floor_info()
{
  std::optional<const info::floorinf_t*>& cached = floor_optionals[placement_choice];
  if (!cached)
    cached = near_floor_info(
        hub.difficulty() ? hub.difficulty()->placement_floor_offset[dungeon_case(floor_state_.record)] : 0);
  return *cached;
}

const info::floorinf_t* strata_t::reward_floor_info()
{
  std::optional<const info::floorinf_t*>& cached = floor_optionals[reward_choice];
  if (!cached)
    cached =
        near_floor_info(hub.difficulty() ? hub.difficulty()->placement_byte116[dungeon_case(floor_state_.record)] : 0);
  return *cached;
}

const info::floorinf_t* strata_t::enemy_floor_info()
{
  std::optional<const info::floorinf_t*>& cached = floor_optionals[enemy_choice];
  if (!cached)
    cached = near_floor_info(hub.difficulty() ? hub.difficulty()->trap_byte120[dungeon_case(floor_state_.record)] : 0);
  return *cached;
}

void strata_t::reset_floor_optionals() { floor_optionals.fill(std::nullopt); }

}  // namespace tobiro::battle
