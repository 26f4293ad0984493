/*
 * Converts between the fields of an item and the 32-bit words scripts work with. One table of bit
 * and append code pairs serves both directions, reading the appends into a word and rebuilding
 * them from one. The word of a kind is computed apart from these, from its record and, for weapons
 * and protection, from the passives of a temporary item.
 */
#include "game_data/store/item_flag_words.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_passives.h"
#include "game_data/store/item_record.h"
#include "game_data/store/item_rolls.h"

namespace tobiro::data {

using namespace info;

namespace {

// Bit of the flag words and the append code it stands for.
constexpr std::array<std::pair<int, std::int32_t>, 8> append_bits = {
    {{8, 1}, {10, 3}, {11, 4}, {12, 5}, {13, 6}, {14, 7}, {15, 8}, {16, 9}}};

// Bit of the static flag word and the kind-2 passive parameter it reports.
constexpr std::array<std::pair<int, std::int32_t>, 8> parameter_bits = {{{9, 0x24000014},
                                                                         {10, 0x24000001},
                                                                         {11, 0x24000002},
                                                                         {12, 0x24000003},
                                                                         {13, 0x24000004},
                                                                         {14, 0x24000006},
                                                                         {15, 0x24000005},
                                                                         {16, 0x24000008}}};

bool append_present(const item_t& item, std::int32_t code)
{
  if (!item.individual()) return false;
  if (item.appends[0] == code) return true;
  // The second slot counts only if the record has bit 0x08; the first counts on any individual
  // item.
  const bool two_slots = item.record != nullptr && (item.record->item_flags & 0x08) != 0;
  return two_slots && item.appends[1] == code;
}

}  // namespace

std::uint32_t composed_item_flags(const item_t& item)
{
  std::uint32_t word = item.flags & ~item_flags_protected;
  // The mask also cut bits 0 to 4 and 6, which this puts back. Protected bits above the low byte
  // then come from the appends alone: append code 3 gives bit 10, 0x400.
  word |= item.flags & 0xFFu;
  if (!item.individual()) word &= ~item_flag_extra_attribute;
  for (const auto& [bit, code] : append_bits)
    if (append_present(item, code)) word |= 1u << bit;
  return word;
}

void set_item_flags(item_t& item, std::uint32_t n)
{
  if (!item.individual()) n &= ~item_flag_cursed;
  if (item.individual()) {
    // Both slots are emptied first, so an append whose bit is absent from n is removed.
    item.appends[0] = 0;
    item.appends[1] = 0;
    for (const auto& [bit, code] : append_bits)
      if ((n >> bit) & 1u) add_append(item, code);
  }
  // With n = 0x420 on an individual item, bit 10 has asked for append 3 above, and of the two bits
  // only 0x20 is copied into the stored word.
  item.flags = (item.flags & item_flags_protected) | (n & ~item_flags_protected);
}

std::uint32_t static_item_flags(const info::unitinf_t& kind)
{
  std::uint32_t word = 0;
  if (kind.type >= unit_type_weapon && kind.type <= unit_type_accessory) word |= 0x01;
  if (kind.item_flags & 0x01) word |= 0x10;
  // The same record bit makes item_list_t::equip mark a revealed item as cursed.
  if (kind.item_flags & 0x04) word |= 0x20;
  if (kind.type != unit_type_weapon && kind.type != unit_type_protection) return word;
  const shared_passive_map_t passives = item_passives(item_t(&kind, 0), 0, true);
  if (passive_map_contains(*passives, info::passive_critical)) word |= 1u << 8;
  const passive_counts_t kind2 = passive_map_sum(*passives, info::passive_inflicted);
  for (const auto& [bit, parameter] : parameter_bits) {
    const auto wanted = parameter;
    // One matching entry is enough; its count plays no part.
    if (std::any_of(kind2.begin(), kind2.end(), [&](const auto& entry) { return entry.first->target1 == wanted; }))
      word |= 1u << bit;
  }
  return word;
}

}  // namespace tobiro::data
