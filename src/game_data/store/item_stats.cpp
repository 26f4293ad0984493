/*
 * Adds up what single items contribute to stats. A caller can run add_stats over several items
 * with the same sums, since it only adds and never clears; stat_breakdown runs it once on fresh
 * sums and picks out the stat the item belongs to.
 */
#include "game_data/store/item_stats.h"

#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_passives.h"

namespace tobiro::data {

namespace {

constexpr std::int32_t good_used_as_weapon = 6;
constexpr std::int32_t weapon_bonus_kind = 66;
constexpr std::int32_t protection_bonus_kind = 67;

}  // namespace

std::int32_t equipment_stat_index(const item_t& item)
{
  switch (item.type()) {
    case good_used_as_weapon:
      return 1;
    case info::unit_type_weapon:
      // Bit 0x10 of a weapon's kind_bits moves its own stat from 1 to 3.
      return (item.record->kind_bits & 0x10) != 0 ? 3 : 1;
    case info::unit_type_protection:
      return 2;
    default:
      return -1;
  }
}

void add_stats(const item_t& item, item_stat_sums_t& sums, const stat_block_t& base, const passive_map_t* passives)
{
  const std::int32_t type = item.type();
  if (type < good_used_as_weapon || type > info::unit_type_accessory) return;
  const info::unitinf_t& kind = *item.record;
  if (type != info::unit_type_accessory) sums.primary += kind.stats[0];

  // Descriptors are summed in single precision, as the stats were tuned.
  float descriptor_sums[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // growth_id packs four 4-bit descriptors, lowest first: bit 3 marks one in use, bit 2 scales by
  // the base stat, and the low two bits name the stat. Take 0xD9 with stats[1] = 10, stats[2] =
  // 0.5 and base[1] = 40: nibble 9 adds a flat 10 to stat 1, and nibble D adds 0.5 * 40 = 20, so
  // stat 1 gains 30.
  const auto descriptors = static_cast<std::uint32_t>(kind.growth_id);
  for (unsigned k = 0; k < 4; ++k) {
    const std::uint32_t nibble = (descriptors >> (4 * k)) & 0xFu;
    if ((nibble & 0x8u) == 0) continue;
    const std::uint32_t stat = nibble & 0x3u;
    float value = kind.stats[1 + k];
    if (nibble & 0x4u) value *= static_cast<float>(base[stat]);
    descriptor_sums[stat] += value;
  }
  for (std::size_t s = 0; s < 4; ++s) sums.stats[s] += descriptor_sums[s];

  // Stacks stop here, because their level field holds rot.
  if (!item.individual()) return;
  if (type == info::unit_type_weapon || type == info::unit_type_protection) {
    shared_passive_map_t own;
    if (passives == nullptr) {
      own = item_passives(item, 0, true);
      passives = own.get();
    }
    const bool weapon = type == info::unit_type_weapon;
    passive_map_any(*passives, weapon ? weapon_bonus_kind : protection_bonus_kind, [&](const info::passiveinf_t& r) {
      sums.bonus += weapon ? r.addend : r.factor;
      return false;
    });
  }
  sums.level_sum += item.level_or_rot.level;
}

// The item's own passives supply the bonus here, as no map is passed. The negative index is turned
// away before it is used to pick a stat.
stat_block_t stat_breakdown(const item_t& item, const stat_block_t& base)
{
  const std::int32_t stat = equipment_stat_index(item);
  if (stat < 0) return {};
  item_stat_sums_t sums;
  add_stats(item, sums, base);
  return {static_cast<double>(sums.level_sum), sums.bonus, sums.stats[static_cast<std::size_t>(stat)], sums.primary};
}

}  // namespace tobiro::data
