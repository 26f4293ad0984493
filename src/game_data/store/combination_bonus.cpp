/*
 * Gathers the pieces a unit wears, or would wear with the replacement, counts their set passives
 * and adds up those whose filter fits the worn ids.
 */
#include "game_data/store/combination_bonus.h"

#include <array>
#include <vector>

#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/equipment_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_passives.h"

namespace tobiro::data {

namespace {

constexpr std::int32_t combination_kind = 60;

}  // namespace

stat_block_t combination_bonus(const stat_block_t& current, std::int32_t unit_id, const item_t* replacement,
                               bool replace)
{
  std::vector<const item_t*> worn;
  for (const item_t& item : item_section_get(game_data_store().items).items) {
    // These rules must stay the same as in worn_pieces of camp_party_operations.cpp, or the bonus
    // would belong to other equipment than the stats it is added to.
    if (item.record == nullptr || !item.individual() || item.owner_or_count != unit_id) continue;
    if (replacement != nullptr && replace && item.type() == replacement->type()) continue;
    if (replacement != nullptr && !replace && item.equals(*replacement)) continue;
    worn.push_back(&item);
  }
  if (replacement != nullptr && replace) worn.push_back(replacement);

  passive_counts_t counts;
  std::array<std::int32_t, 3> ids{};
  for (const item_t* item : worn) {
    passive_map_any(*item_passives(*item, 0, true), combination_kind, [&](const info::passiveinf_t& r) {
      ++counts[&r];
      return false;
    });
    // A type outside the three slots leaves no id, and an empty slot stays 0. The filters are
    // tested only after this loop, when all three ids are known.
    const std::int32_t slot = item->type() - info::unit_type_weapon;
    if (slot >= 0 && slot < 3) ids[static_cast<std::size_t>(slot)] = item->id;
  }

  stat_block_t bonus{};
  // A record carried by two pieces counts twice: factor 0.05 and addend 3 on a second stat of 100
  // give (5 + 3) * 2 = 16.
  for (const auto& [record, count] : counts)
    if (signed_filter_match3({record->target1, record->target2, record->target3}, ids))
      bonus[1] += (record->factor * current[1] + record->addend) * count;
  return bonus;
}

}  // namespace tobiro::data
