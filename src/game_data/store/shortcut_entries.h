// The registered shortcuts ("shortcut"): two rows of ten entries, each the
// pair {id, extra} of 32-bit values kept in one 64-bit word, the id in the
// low half. The first row belongs to player 10, the second to player 20.
#pragma once

#include <cstdint>

namespace tobiro::data {

struct item_t;

struct shortcut_key_t {
  std::int32_t id = 0;
  std::int32_t extra = 0;
  bool operator==(const shortcut_key_t&) const = default;
};

std::int64_t pack_shortcut(shortcut_key_t key);
shortcut_key_t unpack_shortcut(std::int64_t entry);

// An item is registered under its id and, for an individual item, its
// level (0 for a stack).
shortcut_key_t item_shortcut_key(const item_t& item);

// Registers id in a column: owner 0 both rows, 10 the first, 20 the
// second. Id 0 clears the column; a top byte of 0 registers {id, 0}, of
// 0x10, 0x12 or 0x14 {id, extra}; an item kind (top byte 2 to 8) needs
// its unit record and registers the key of a new item of that kind. False,
// changing nothing, for any other owner, column or id.
bool set_shortcut(std::int32_t owner, std::uint32_t column, std::int32_t id, std::int32_t extra);

}  // namespace tobiro::data
