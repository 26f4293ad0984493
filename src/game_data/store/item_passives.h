// The passives an item gives: its own records, those that reach another
// wearer, and those of its extra attribute and append codes.
#pragma once

#include <cstdint>

#include "game_data/store/passive_map.h"

namespace tobiro::data {

struct item_t;

// The passive source id of an append code (0 for none) for an item of the
// record type; 0 for types other than weapon and protection.
std::int32_t append_source_id(std::int32_t code, std::int32_t type);
inline constexpr std::int32_t extra_attribute_code = -1;

// Adds the item's passives as seen by the owner; `all` takes every passive
// whoever wears the item.
void add_item_passives(const item_t& item, passive_map_t& map, std::int32_t owner, bool all);
shared_passive_map_t item_passives(const item_t& item, std::int32_t owner, bool all);

}  // namespace tobiro::data
