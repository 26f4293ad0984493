/*
 * Picks the list entry to use for an id, level and owner, and reads and tests what an owner wears.
 * equipment_pick sorts the candidates into three groups by wearer and ranks each group with
 * pick_score. equipped_ids returns three ids in the form that signed_filter_match3 takes.
 */
#include "game_data/store/equipment_queries.h"

#include <cstdlib>

#include "game_data/records/unit_records.h"

namespace tobiro::data {

namespace {

std::int32_t pick_score(const item_t& item)
{
  if (!item.individual()) return 0;
  const bool two_slots = item.record != nullptr && (item.record->item_flags & 0x08) != 0;
  // At level 3, with both appends filled on a two-slot item and the extra attribute, the score is
  // 6.
  std::int32_t score = item.level_or_rot.level + (item.appends[0] > 0 ? 1 : 0);
  if (two_slots && item.appends[1] > 0) ++score;
  if (item.flags & item_flag_extra_attribute) ++score;
  return score;
}

}  // namespace

std::size_t equipment_pick(const item_list_t& list, std::int32_t id, std::int32_t level, std::int32_t owner)
{
  if (id == 0) return list.end();
  std::size_t best[3] = {list.end(), list.end(), list.end()};
  std::int32_t best_score[3] = {0, 0, 0};
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const item_t& item = list.items[i];
    if (item.id != id) continue;
    const bool kind_identified = item.record != nullptr && (item.record->item_flags & 0x01) != 0;
    if ((item.flags & item_flag_identified) == 0 && !kind_identified) continue;
    if ((item.individual() ? item.level_or_rot.level : 0) != level) continue;
    // 0 is unequipped, 1 worn by someone else, 2 worn by the owner; the loop at the end takes the
    // first group with a candidate.
    const int group = !item.equipped() ? 0 : item.owner_or_count != owner ? 1 : 2;
    const std::int32_t score = pick_score(item);
    // The end test lets a score of 0 enter an empty group, and the strict comparison keeps the
    // earlier entry on a tie.
    if (best[group] == list.end() || score > best_score[group]) {
      best[group] = i;
      best_score[group] = score;
    }
  }
  for (const std::size_t entry : best)
    if (entry != list.end()) return entry;
  return list.end();
}

std::array<std::int32_t, 3> equipped_ids(const item_list_t& list, std::int32_t owner)
{
  std::array<std::int32_t, 3> ids{};
  for (std::int32_t slot = 0; slot < 3; ++slot)
    if (const std::size_t entry = list.find_equipped(owner, slot); entry != list.end())
      ids[static_cast<std::size_t>(slot)] = list.items[entry].id;
  return ids;
}

bool signed_filter_match3(const std::array<std::int32_t, 3>& filter, const std::array<std::int32_t, 3>& ids)
{
  // A positive filter demands that id, a negative one forbids it and 0 accepts anything: {5, -7,
  // 0} needs 5 first and refuses 7 second.
  for (std::size_t k = 0; k < 3; ++k) {
    const std::int32_t f = filter[k];
    if (f > 0 && ids[k] != f) return false;
    // Widened before negating, since the negation of -2147483648 does not fit 32 bits.
    if (f < 0 && ids[k] == -static_cast<std::int64_t>(f)) return false;
  }
  return true;
}

}  // namespace tobiro::data
