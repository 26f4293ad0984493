// The item and equipment operations the camp menus reach through their data
// interface, over the store's item lists. Each marks the list it changes
// (also on paths that change nothing) so that the next save re-encodes it,
// and answers in the interface's result codes.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "game_data/store/game_data_store.h"

namespace tobiro::data {

// An equip selector: the owner unit and the inventory index.
struct equip_ref_t {
  std::int32_t owner = 0;
  std::int32_t index = 0;
};

// A result code with a count or a change.
struct counted_result_t {
  item_result code = item_unavailable;
  std::int32_t count = 0;
};

// The party's two player characters.
inline constexpr std::int32_t first_player_unit = 10;
inline constexpr std::int32_t second_player_unit = 20;

bool can_take_item(const item_t& item);
item_result take_item(const item_t& item);
bool can_remove_at(item_section_t& list, std::int32_t index);
// The index must be inside the list (ask can_remove_at).
counted_result_t remove_at(item_section_t& list, std::int32_t index, std::int32_t n);
bool can_change_item_level(item_section_t& list, std::int32_t index, std::int32_t delta);
counted_result_t change_item_level(item_section_t& list, std::int32_t index, std::int32_t delta);
bool can_transfer_item(item_section_t& destination, item_section_t& source, std::int32_t index);
item_result transfer_item(item_section_t& destination, item_section_t& source, std::int32_t index, bool all);
bool can_use_item(std::int32_t index);
item_result use_item(std::int32_t index, std::int32_t target_a, std::int32_t target_b);
// Whether units 10 and 20 may wear the entry.
std::pair<bool, bool> equip_checks(std::int32_t index, bool accept_cursed);
bool can_equip(const equip_ref_t& ref, bool accept_cursed);
bool can_unequip(const equip_ref_t& ref, bool accept_cursed);
// With reveal a worn always-cursed kind turns cursed unless the curse
// check says the owner shakes it off. Answers the list's 1 or 2.
item_result equip(const equip_ref_t& ref, bool reveal, const std::function<bool()>& curse_check);
item_result unequip(const equip_ref_t& ref);

}  // namespace tobiro::data
