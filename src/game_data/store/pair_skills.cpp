/*
 * Selects pair passives from the records of the common member passive and answers whether a skill
 * is open with a given partner. Both gathering functions yield nothing for a party of fewer than
 * two and apply the same level window; one fills a map for pair_skill_allowed, the other builds
 * rows for a list.
 */
#include "game_data/store/pair_skills.h"

#include "game_data/record_queries.h"
#include "game_data/saturate.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::data {

namespace {

constexpr std::int32_t no_skill = 0x7FFF;

// The level window [low, high) packed into one word, low half first.
bool level_window_holds(std::int32_t window, std::int32_t level)
{
  // A window of 0x000A0003 has low 3 and high 10, so levels 3 to 9 pass and 10 does not. A window
  // of 0 holds no level.
  const auto low = static_cast<std::int16_t>(static_cast<std::uint32_t>(window) & 0xFFFFu);
  const auto high = static_cast<std::int16_t>(static_cast<std::uint32_t>(window) >> 16);
  return low <= level && level < high;
}

}  // namespace

void insert_pair_skill(pair_skill_map_t& map, const info::passiveinf_t& record)
{
  if (record.skill_id == no_skill) return;
  if (record.kind == learnable_pair_kind && saturate_trunc<std::int32_t>(record.addend, 0) == no_skill) return;
  // The map stores the record's address, so the record must outlive the map. Several records may
  // share a target and a skill id.
  map[record.target1].emplace(record.skill_id, &record);
}

void pair_skill_list(std::int32_t level, pair_skill_map_t& map)
{
  if (player_section_get().size() < 2) return;
  for (const info::passiveinf_t& record : passive_records_of(info::common_member_passive))
    if (record.kind == pair_skill_kind && record.target1 != 0 && level_window_holds(record.target2, level))
      insert_pair_skill(map, record);
}

std::vector<skill_list_entry_t> gather_pair_passives(std::int32_t kind, std::int32_t level, std::uint8_t flag)
{
  std::vector<skill_list_entry_t> list;
  if (player_section_get().size() < 2) return list;
  for (const info::passiveinf_t& record : passive_records_of(info::common_member_passive)) {
    if (record.kind != kind || !level_window_holds(record.target2, level) || record.target1 == 0) continue;
    if (record.skill_id == no_skill) continue;
    if (kind == learnable_pair_kind && saturate_trunc<std::int32_t>(record.addend, 0) == no_skill) continue;
    list.push_back({nullptr, &record, record.skill_id, flag});
  }
  return list;
}

// With a map of {7: {101}}, skill 7 is refused for partner 101 and allowed for 102, while skill 8
// is refused for everyone.
bool pair_skill_allowed(std::int32_t skill, const pair_skill_map_t& map, std::int32_t partner)
{
  if (skill == 0 || partner == 0) return false;
  const auto found = map.find(skill);
  return found != map.end() && found->second.count(partner) == 0;
}

}  // namespace tobiro::data
