// The rules of the shortcut registration menu: whether a row's object may
// go on a number for member 10, member 20 or both, the items offered, and
// the writes into the shortcut block. Index i is shortcut number
// (i + 1) mod 10: the keys 1 to 9, then 0.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game_data/store/shortcut_entries.h"

namespace tobiro::camp {

inline constexpr std::int32_t kRegisterCommand = 80;
inline constexpr std::int32_t kRemoveCommand = 81;
inline constexpr std::int32_t kBackCommand = 43;
// The member value of the items that act on both members.
inline constexpr std::int32_t kBothMembers = 195;

struct shortcut_member_flags_t {
  bool can = false;         // the object may go on this number
  bool registered = false;  // this exact key is already on it
};

struct shortcut_registration_t {
  std::int32_t number_index = 0;
  data::shortcut_key_t key;
  std::array<shortcut_member_flags_t, 2> members{};  // 10, then 20
  bool both_can = false;
  bool both_registered = false;
};

std::int32_t shortcut_number(std::int32_t index);
std::int32_t shortcut_index(std::int32_t number);

shortcut_registration_t shortcut_registration(std::int32_t number_index, data::shortcut_key_t key);

struct registration_item_t {
  std::int32_t command = 0;
  std::int32_t member = 0;  // 10, 20 or kBothMembers
  bool enabled = false;
};

// Register for both, member 10, member 20, remove from both.
std::array<registration_item_t, 4> registration_items(const shortcut_registration_t& r);
// The command's text with the member's name (or text 195).
std::u16string registration_item_text(const registration_item_t& item);
// Index into the items above where the cursor starts; -1 leaves it to the
// menu.
std::int32_t registration_cursor(const shortcut_registration_t& r, std::int32_t current_player);

// Member to command for an item's payload, only the commands the flags
// allow; {0: 43} for the back item. 78 and 79 act as 80 and 81.
std::map<std::int32_t, std::int32_t> registration_commands(const shortcut_registration_t& r, std::int32_t command,
                                                           std::int32_t member);
// Writes the allowed commands into the shortcut block (marked for the next
// save); false when nothing was written.
bool apply_registration(const shortcut_registration_t& r, std::int32_t command, std::int32_t member);

// Left edge of member index 0 or 1's shortcut viewer beside the menu.
std::int32_t shortcut_viewer_x(std::int32_t member_index);

}  // namespace tobiro::camp
