/*
 * Collects the passives an item gives into a map, as seen by one owner or, with all set, by
 * anyone. The item's own records come first, then those of its extra attribute and append codes.
 */
#include "game_data/store/item_passives.h"

#include <algorithm>

#include "game_data/record_queries.h"
#include "game_data/store/item_record.h"

namespace tobiro::data {

namespace {

// Indexed by append code; 0 marks a code without a source. Codes 7 and 8 are not in numeric order,
// so the id cannot be computed from the code.
constexpr std::int32_t append_sources[10] = {0,          0x24010002, 0,          0x24000001, 0x24000002,
                                             0x24000003, 0x24000004, 0x24000006, 0x24000005, 0x24000008};
constexpr std::int32_t extra_attribute_source = 0x24010001;

}  // namespace

std::int32_t append_source_id(std::int32_t code, std::int32_t type)
{
  std::int32_t source = 0;
  if (code == extra_attribute_code)
    source = extra_attribute_source;
  else if (code >= 1 && code <= 9)
    source = append_sources[code];
  if (source == 0) return 0;
  // The type is marked by one added bit: code 3 gives 0x24800001 on a weapon and 0x24400001 on
  // protection.
  if (type == info::unit_type_weapon) return source | 0x800000;
  if (type == info::unit_type_protection) return source | 0x400000;
  return 0;
}

void add_item_passives(const item_t& item, passive_map_t& map, std::int32_t owner, bool all)
{
  if (item.record == nullptr) return;
  const std::uint8_t kind_flags = item.record->item_flags;
  // These kinds count whoever holds them, once per piece: a stack of 3 adds its source three
  // times.
  if (kind_flags & 0x40) {
    add_passive_source(item.id, map, static_cast<unsigned>(std::max(1, item.individual() ? 1 : item.owner_or_count)));
  } else if (!item.individual()) {
    return;
  } else if (!all && item.owner_or_count != owner) {
    // Worn by someone else, the item passes on only its records flagged 0x02.
    if (item.owner_or_count != 0 && (kind_flags & 0x20) != 0)
      for (const info::passiveinf_t& record : passive_records_of(item.id))
        if (record.flags & 0x02) map.emplace(record.kind, std::pair{passive_t{record.id, record.variant, &record}, 1u});
  } else {
    add_passive_source(item.id, map, 1);
  }

  const std::int32_t type = item.type();
  const bool appended = type == info::unit_type_weapon || type == info::unit_type_protection;
  if (!item.individual() || !appended || !(all || item.owner_or_count == owner)) return;
  if (item.flags & item_flag_extra_attribute) add_passive_source(append_source_id(extra_attribute_code, type), map, 1);
  for (std::int32_t code = 1; code <= 9; ++code) {
    // The same code in both slots becomes one call with a count of 2.
    const unsigned n = (item.appends[0] == code ? 1u : 0u) + (item.appends[1] == code ? 1u : 0u);
    if (n > 0) add_passive_source(append_source_id(code, type), map, n);
  }
}

shared_passive_map_t item_passives(const item_t& item, std::int32_t owner, bool all)
{
  auto map = std::make_shared<passive_map_t>();
  add_item_passives(item, *map, owner, all);
  return map;
}

}  // namespace tobiro::data
