#include "camp/lists/organize_items.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <vector>

#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_stats.h"

namespace tobiro::camp {

namespace {

constexpr std::uint32_t rank_of_rest = 0xFFFFFFFEu;
constexpr std::int32_t missing_field = 0x7FFFFFFF;
constexpr std::int32_t type_usable_skill = 6;
constexpr std::int32_t effect_class_heal = 2;
constexpr std::int32_t effect_class_stat = 3;

// How an item's strength is weighed; only values of one kind and target
// group compare, and items without a weighable strength come last.
enum strength_kind : std::int32_t { by_stats = 0, by_heal = 1, by_stat_effect = 2, unweighed = 3 };

// Every rule as one field, so that the order is total: a comparison that
// only some pairs take part in would leave the sort without a consistent
// order when such items mix.
struct organize_key_t {
  std::uint32_t rank = rank_of_rest;
  std::int32_t category = missing_field;
  std::int32_t type = missing_field;
  std::uint32_t weapon_class = 0;
  std::int32_t appends = 0;
  bool unidentified = false;
  std::int32_t strength_kind = unweighed;
  std::int32_t target_group = 0;
  double strength = 0.0;
  std::int32_t count = 0;

  bool operator<(const organize_key_t& o) const
  {
    return std::tie(rank, category, type, weapon_class, o.appends, unidentified, strength_kind, target_group, strength,
                    o.count) < std::tie(o.rank, o.category, o.type, o.weapon_class, appends, o.unidentified,
                                        o.strength_kind, o.target_group, o.strength, count);
  }
};

std::uint32_t holder_rank(const data::item_list_t& list, const data::item_t& item, std::int32_t player)
{
  if (!item.individual()) return rank_of_rest;
  const std::int32_t owner = item.owner_or_count;
  if (owner != 0) return (static_cast<std::uint32_t>(owner) & 0xFFFFFFu) + (owner != player ? 0x1000000u : 0u);
  if (item.type() == info::unit_type_weapon && list.owner_can_use(item, player) == data::item_allowed)
    return 0x2000000u | (static_cast<std::uint32_t>(player) & 0xFFFFFFu);
  return rank_of_rest;
}

double stat_sum(const data::item_t& item, const data::stat_block_t& stats)
{
  data::item_stat_sums_t sums;
  data::add_stats(item, sums, stats);
  double total = std::accumulate(sums.stats.begin(), sums.stats.end(), 0.0);
  if (data::equipment_stat_index(item) >= 0) total += sums.primary + sums.bonus + sums.level_sum;
  return std::trunc(total);
}

// The effect fields of a good's skill record: class in the effect kind, the
// flags in the first parameter, the stat kind in the first integer and the
// multiplier, base and factor in the first three reals.
double heal_value(const info::skillinf_t& skill, const data::stat_block_t& s)
{
  const std::int32_t flags = skill.first_param;
  const double base = skill.real_params[1];
  double x = base + s[1];
  if (flags & 0x10)
    x = base;
  else if (flags & 0x04)
    x = base + s[0];
  else if (flags & 0x08)
    x = base + 0.5 * s[0];
  else if (flags & 0x02)
    x = base + s[3];
  return std::max(1.0, std::max(1.0, x) * skill.real_params[0]);
}

double stat_effect_value(const info::skillinf_t& skill, const data::stat_block_t& s)
{
  const std::int32_t kind = skill.int_params[0];
  const double stat = kind >= 1 && kind <= 4 ? s[static_cast<std::size_t>(kind - 1)] : 0.0;
  return std::max(1.0, (stat * skill.real_params[0] + skill.real_params[1]) * skill.real_params[2]);
}

// The good's skill effect, when it is one whose strength can be weighed.
void weigh_effect(organize_key_t& key, const data::item_t& item, const data::stat_block_t& stats)
{
  const info::skillinf_t* skill = data::find_skillinf(item.id);
  if (skill == nullptr) return;
  if (skill->effect_kind == effect_class_heal) {
    key.strength_kind = by_heal;
    key.strength = heal_value(*skill, stats);
  } else if (skill->effect_kind == effect_class_stat) {
    key.strength_kind = by_stat_effect;
    key.target_group = skill->target_filter & 0xFF;
    key.strength = stat_effect_value(*skill, stats);
  }
}

void weigh(organize_key_t& key, const data::item_t& item, const data::stat_block_t& stats)
{
  if (item.individual() || item.type() == type_usable_skill) {
    key.strength_kind = by_stats;
    key.strength = stat_sum(item, stats);
  } else {
    weigh_effect(key, item, stats);
  }
  // A strength that is not a number compares with nothing.
  if (std::isnan(key.strength)) {
    key.strength_kind = unweighed;
    key.target_group = 0;
    key.strength = 0.0;
  }
}

organize_key_t key_of(const data::item_list_t& list, const data::item_t& item, std::int32_t player,
                      const data::stat_block_t& stats)
{
  organize_key_t key;
  key.rank = holder_rank(list, item, player);
  if (item.record != nullptr) {
    key.category = data::item_category(*item.record);
    key.type = item.record->type;
    if (key.type == info::unit_type_weapon) key.weapon_class = static_cast<std::uint32_t>(item.record->kind_bits);
  }
  if (item.individual()) key.appends = item.attribute_count();
  key.unidentified = item.id == 0 || !item.is_identified();
  if (!key.unidentified) weigh(key, item, stats);
  if (!item.individual()) key.count = item.owner_or_count;
  return key;
}

}  // namespace

void organize_items(data::item_list_t& list, std::int32_t player, const data::stat_block_t& stats)
{
  std::vector<organize_key_t> keys;
  keys.reserve(list.items.size());
  for (const data::item_t& item : list.items) keys.push_back(key_of(list, item, player, stats));
  std::vector<std::size_t> order(list.items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<data::item_t> sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(list.items[i]);
  list.items = std::move(sorted);
}

}  // namespace tobiro::camp
