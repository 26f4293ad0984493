/*
 * Reads the player's and the members' figures out of the global store and turns them into what a
 * menu shows. A unit's stats are built in layers: the base block from its record, the passive
 * bonuses worked out on that base, the sums of the worn pieces, then the set bonus on base plus
 * equipment. The layers stay floating point and are cut to whole numbers once, when a status is
 * put together. A trial piece is passed down as a pointer, so nothing has to be equipped to see
 * its effect.
 */
#include "game_data/store/camp_party_operations.h"

#include <algorithm>
#include <cmath>

#include "game_data/bt_config.h"
#include "game_data/levels.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/combination_bonus.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_stats.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/status_section.h"
#include "game_data/store/unit_passive_queries.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"

namespace tobiro::data {

namespace {

using namespace info;

std::int32_t current_player_id() { return get_integer_value(current_player_entry); }

// The unit's worn pieces in visiting order: with a replacement and
// `replace` the piece of its type gives way and it comes last; without
// `replace` a worn piece equal to it is left out.
std::vector<const item_t*> worn_pieces(std::int32_t unit_id, const item_t* replacement, bool replace)
{
  // The pointers lead into the store's item list and to the caller's replacement, so they must be
  // used before either changes.
  std::vector<const item_t*> pieces;
  for (const item_t& item : item_section_get(game_data_store().items).items) {
    // The field holds an owner only for individual items; without the individual() test a stack
    // counting 10 would pass for a piece of unit 10.
    if (item.record == nullptr || !item.individual() || item.owner_or_count != unit_id) continue;
    if (replacement != nullptr && replace && item.type() == replacement->type()) continue;
    if (replacement != nullptr && !replace && item.equals(*replacement)) continue;
    pieces.push_back(&item);
  }
  // Added whether or not the unit owns it. If the unit already wears it, the type rule above has
  // left it out, so it still counts once.
  if (replacement != nullptr && replace) pieces.push_back(replacement);
  return pieces;
}

std::array<std::int32_t, 4> truncated_sum(const stat_block_t& a, const stat_block_t& b, const stat_block_t& c)
{
  std::array<std::int32_t, 4> out{};
  // Summing before cutting keeps the fractions: 10.6 + 0.6 + 0 gives 11, where cutting each part
  // first would give 10. Negative sums move towards zero.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::int32_t>(std::trunc(a[i] + b[i] + c[i]));
  return out;
}

}  // namespace

gauge_t<double> camp_player_hp()
{
  const double hp = std::max(status_section_get().hp, 0.0);
  return {hp, hp};
}

gauge_t<std::int32_t> camp_player_mp()
{
  // The limit bounds the stored value, and neither may be negative: a limit of 50 with 70 stored
  // shows 50 of 50.
  const std::int32_t mp =
      std::min(std::max(get_integer_value(mp_limit_entry), 0), std::max(status_section_get().mp, 0));
  return {mp, mp};
}

gauge_t<std::int32_t> camp_player_tp()
{
  const std::int32_t tp =
      std::min(std::max(bt_config_int_or(config_tp_limit, 1), 0), std::max(status_section_get().tp, 0));
  return {tp, tp};
}

level_info_t player_level_info()
{
  level_info_t info;
  info.player_id = current_player_id();
  const level_state& pc = pc_section_get();
  info.level = pc.level;
  info.best_level = pc.best_level;
  // At the cap, experience and needed both stay 0.
  if (pc.level < bt_config_int_or(config_player_level_cap, 1)) {
    info.experience = pc.experience;
    // Taken in 64 bits so that the difference can't overflow. Below the cap at least 1 is shown as
    // needed, even when the stored experience already reaches the next level's figure.
    const std::int64_t needed = std::int64_t{exp_for_level(pc.level + 1)} - pc.experience;
    info.needed = static_cast<std::int32_t>(std::clamp<std::int64_t>(needed, 1, INT32_MAX));
  }
  return info;
}

stat_block_t unit_base_stats(std::int32_t unit_id)
{
  const unitinf_t* unit = find_unitinf(unit_id);
  if (unit == nullptr) return {};
  return stats_at_level(*unit, pc_section_get().level);
}

stat_block_t passive_stat_bonus(std::int32_t unit_id, const stat_block_t& base)
{
  passive_counts_t counts;
  // Only the current player's passives are counted with the stored conditions, and only when the
  // store has a status section; another unit gets the plain sum.
  if (unit_id == current_player_id()) {
    const shared_passive_map_t map = current_player();
    counts = game_data_store().status
                 ? passive_counts_with_conditions(*map, status_section_get().conditions, info::passive_stat_bonus)
                 : passive_map_sum(*map, info::passive_stat_bonus);
  } else {
    counts = passive_map_sum(*member_passives(unit_id), info::passive_stat_bonus);
  }
  stat_block_t out{};
  for (const auto& [record, count] : counts) {
    const std::int32_t t = record->target1;
    // A target that is no index of the block is skipped, since it would write outside the array.
    if (t < 0 || t >= static_cast<std::int32_t>(out.size())) continue;
    const auto i = static_cast<std::size_t>(t);
    // Each record scales the base, not the sum so far, so records don't compound: two records of
    // factor 0.1 on a base of 100 add 20, not 21.
    out[i] += (static_cast<double>(record->factor) * base[i] + record->addend) * count;
  }
  return out;
}

stat_block_t equipment_stat_block(std::int32_t unit_id, const stat_block_t& base, const item_t* replacement,
                                  bool replace)
{
  stat_block_t block{};
  for (const item_t* piece : worn_pieces(unit_id, replacement, replace)) {
    // Fresh for each piece, because primary, bonus and level_sum go to the stat that this very
    // piece raises; a negative index means they are left out.
    item_stat_sums_t sums;
    add_stats(*piece, sums, base);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] += sums.stats[i];
    const std::int32_t own = equipment_stat_index(*piece);
    if (own >= 0) block[static_cast<std::size_t>(own)] += sums.primary + sums.bonus + sums.level_sum;
  }
  // The set bonus scales with base plus equipment, so it can only be worked out after the loop. It
  // gets the same replacement and flag so that both look at the same pieces. The base itself is
  // not part of the answer.
  return add_stat_blocks(block, combination_bonus(add_stat_blocks(base, block), unit_id, replacement, replace));
}

unit_status_t unit_status(std::int32_t unit_id, const item_t* item, bool replace, std::uint32_t& colour)
{
  const stat_block_t base = unit_base_stats(unit_id);
  return unit_status(unit_id, base, passive_stat_bonus(unit_id, base), item, replace, colour);
}

unit_status_t unit_status(std::int32_t unit_id, const stat_block_t& base, const stat_block_t& passives,
                          const item_t* item, bool replace, std::uint32_t& colour)
{
  unit_status_t status;
  status.stats = truncated_sum(base, equipment_stat_block(unit_id, base, nullptr, false), passives);
  if (item != nullptr) {
    const auto with = truncated_sum(base, equipment_stat_block(unit_id, base, item, replace), passives);
    // The difference of the cut values, so that stats plus change is exactly what the unit would
    // show: 10.6 rising to 11.2 is a change of 1. Without an item it stays 0.
    for (std::size_t i = 0; i < with.size(); ++i) status.change[i] = with[i] - status.stats[i];
  }
  // Must come before the loop, which passes the colour on to the item texts only when it is not 0.
  if (item == nullptr || !replace || !item->individual()) colour = 0;
  for (const item_t& entry : item_section_get(game_data_store().items).items) {
    // The texts name what the unit wears now, not the item being tried. Should two entries share a
    // type, the later one in the list stays.
    if (entry.record == nullptr || !entry.individual() || entry.owner_or_count != unit_id || entry.id == 0) continue;
    std::u16string* column = entry.type() == unit_type_weapon       ? &status.weapon
                             : entry.type() == unit_type_protection ? &status.protection
                             : entry.type() == unit_type_accessory  ? &status.accessory
                                                                    : nullptr;
    if (column != nullptr)
      *column = item_stat_text(unit_id, entry, entry.level_or_rot.level, colour != 0 ? &colour : nullptr);
  }
  return status;
}

std::vector<skill_list_entry_t> camp_learnable_skills()
{
  // The best level reached decides, not the current one, so a lower current level doesn't shorten
  // the list. The player's own skills come first, the pair passives after them.
  const std::int32_t best = pc_section_get().best_level;
  std::vector<skill_list_entry_t> list;
  for (const skill_reference_t& ref : masterinf_skills_in_range(current_player_id(), best, 0))
    list.push_back({ref.entry, nullptr, ref.value, ref.enabled});
  for (const skill_list_entry_t& pair : gather_pair_passives(learnable_pair_kind, best, 1)) list.push_back(pair);
  return list;
}

std::vector<skill_list_entry_t> camp_pair_skills()
{
  return gather_pair_passives(pair_skill_kind, pc_section_get().best_level, 0);
}

pair_skill_map_t camp_level_skills()
{
  pair_skill_map_t map;
  pair_skill_list(pc_section_get().best_level, map);
  return map;
}

wstring_t camp_skill_text(std::int32_t id)
{
  const battle::bt_text_entry_t* entry = battle::bt_text_find_at(1, static_cast<std::uint32_t>(id), 1);
  return entry != nullptr ? battle::bt_text_entry_t::wide(entry) : wstring_t();
}

}  // namespace tobiro::data
