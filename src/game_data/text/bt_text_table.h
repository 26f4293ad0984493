// The table behind the battle texts: groups of plain texts and arrays of
// texts, filled from one "btText" document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game_data/text/bt_text_entry.h"

namespace tobiro::battle {

struct bt_text_group_t {
  std::unordered_map<std::uint32_t, bt_text_entry_t> plain;
  std::unordered_map<std::uint32_t, std::vector<bt_text_entry_t>> arrays;
};

class bt_text_table_t {
 public:
  // Reads a document's bytes into the table; problems are logged as
  // warnings and the rest still loads. Null bytes stand for a file that
  // could not be read.
  void load(const std::uint8_t* bytes, std::size_t size);

  const bt_text_entry_t* find(std::uint32_t group, std::uint32_t id) const;
  const bt_text_entry_t* find_at(std::uint32_t group, std::uint32_t id, std::uint32_t index) const;

 private:
  std::unordered_map<std::uint32_t, bt_text_group_t> groups_;
};

}  // namespace tobiro::battle
