#include <climits>

#include "battle/system/battle_system.h"
#include "game_data/drop_tables.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle {

namespace {

enum floor_choice : std::size_t { leveled_choice, placement_choice, reward_choice, enemy_choice };

// The dungeon case of the difficulty's per-dungeon offsets: 0 any other
// dungeon, then the three special dungeons.
std::size_t dungeon_case(const info::floorinf_t* current)
{
  if (!current) return 0;
  switch (current->serial) {
    case 0x25100008:
      return 1;
    case 0x25100009:
      return 2;
    case 0x2510000A:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

const info::floorinf_t* system_t::near_floor_info(std::int32_t offset) const
{
  const info::floorinf_t* current = floor_state.record;
  if (offset == 0) return current;
  const std::int32_t id = floor_state.floor_id;
  const std::int32_t step = offset > 0 ? -1 : 1;
  for (std::int32_t k = offset; k != 0; k += step) {
    const std::int64_t shifted = std::int64_t{id} + k;
    if (shifted < INT_MIN || shifted > INT_MAX || shifted / 1000 != id / 1000) continue;
    if (const info::floorinf_t* record = data::find_floorinf(std::int32_t(shifted))) return record;
  }
  return current;
}

const info::floorinf_t* system_t::leveled_floor_info()
{
  std::optional<const info::floorinf_t*>& cached = floor_optionals[leveled_choice];
  if (!cached) {
    const std::size_t which = dungeon_case(floor_state.record);
    const auto number = std::uint16_t(floor_state.word & 0xFFFF);
    std::int32_t offset = 0;
    if (difficulty)
      for (const info::difficulty_placement_step_t& step : difficulty->placement_steps) {
        if (step.threshold == 0) break;
        if (step.threshold >= number) {
          offset = step.per_level[which];
          break;
        }
      }
    cached = near_floor_info(offset);
  }
  return *cached;
}

const info::floorinf_t* system_t::placement_floor_info()
{
  std::optional<const info::floorinf_t*>& cached = floor_optionals[placement_choice];
  if (!cached)
    cached = near_floor_info(difficulty ? difficulty->placement_floor_offset[dungeon_case(floor_state.record)] : 0);
  return *cached;
}

const info::floorinf_t* system_t::reward_floor_info()
{
  std::optional<const info::floorinf_t*>& cached = floor_optionals[reward_choice];
  if (!cached)
    cached = near_floor_info(difficulty ? difficulty->placement_byte116[dungeon_case(floor_state.record)] : 0);
  return *cached;
}

const info::floorinf_t* system_t::enemy_floor_info()
{
  std::optional<const info::floorinf_t*>& cached = floor_optionals[enemy_choice];
  if (!cached) cached = near_floor_info(difficulty ? difficulty->trap_byte120[dungeon_case(floor_state.record)] : 0);
  return *cached;
}

void system_t::collect_reward_candidates(reward_slots_t& slots, bool exclude_marked,
                                         const std::array<std::int32_t, 3>& party)
{
  const info::floorinf_t* leveled = leveled_floor_info();
  const std::int32_t level = leveled ? leveled->floor_level : floor_state.level;
  const auto offer = [&](const info::droppedinf_t& entry) {
    const std::uint32_t kind = std::uint32_t(entry.id) >> 24;
    if (kind != 2 && kind != 3 && kind != 4 && kind != 6) return;
    if (!Xorshift::chance(data::drop_weight_at(entry, level), ritem)) return;
    const info::unitinf_t* record = data::find_unitinf(entry.id);
    if (!record || (exclude_marked && (record->item_flags & 2)) || std::int8_t(record->flags71) < 0) return;
    std::size_t slot = 0;
    switch (record->type) {
      case 7: {
        std::size_t member = 0;
        while (member < party.size() && party[member] != record->kind_bits) ++member;
        if (member == party.size()) return;
        slot = member;
        break;
      }
      case 8:
        slot = 3;
        break;
      case 9:
        slot = 4;
        break;
      case 10:
        if (record->race_id < 0x21000060 || record->race_id > 0x21000062) return;
        slot = 5 + std::size_t(record->race_id - 0x21000060);
        break;
      default:
        return;
    }
    if (slots[slot].enabled) slots[slot].candidates.insert(data::item_t(record, 0));
  };
  data::for_each_drop_record(difficulty ? difficulty->level : 0, offer);
}

}  // namespace tobiro::battle
