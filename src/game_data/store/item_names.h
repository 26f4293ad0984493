// The texts that show an item: its display name (icon, curse colour, the
// labels of its appends around the kind's name, its level), its
// description, and the comma-separated effect words of equipment. Words
// come from the battle texts: group 1 holds the items' own texts, group 0
// the numbered labels and words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game_data/store/item_record.h"
#include "foundation/string_t.h"

namespace tobiro::battle {
struct bt_message_t;
}

namespace tobiro::data {

// Which name form and label elements a caller shows, and whether the icon
// (with a visible curse's colour) and the level are written. The true name
// shows an unidentified item as if identified.
struct item_name_style_t {
  std::uint32_t form = 0;
  std::uint32_t weapon_first = 3;
  std::uint32_t protection_first = 8;
  std::uint32_t weapon_other = 3;
  std::uint32_t protection_other = 8;
  bool icon = false;
  bool level = false;
  bool true_name = false;
};
inline constexpr item_name_style_t short_name_style{0, 3, 8, 3, 8};
inline constexpr item_name_style_t long_name_style{0, 5, 10, 3, 8};

// Null for id 0.
wstring_t display_name(const item_t& item, const item_name_style_t& style);
// The battle state dump's and the camp balloon's fixed forms.
wstring_t dump_name(const item_t& item);
wstring_t balloon_name(const item_t& item);
std::u16string description(const item_t& item);
// The text of the extra attribute or the first append that has one, or a
// storage expansion's description with its capacity step.
std::u16string extra_text(const item_t& item);
// Fills the message's item placeholder with the long name and, for a stack
// other than 1, its count.
battle::bt_message_t& append_name(const item_t& item, battle::bt_message_t& message);

// The status column of the unit's equipment of the item's type. With a
// colour (0xAARRGGBB) and the unit wearing that very kind, the name is
// followed by the level in that colour.
std::u16string item_stat_text(std::int32_t unit, const item_t& item, std::int32_t level, const std::uint32_t* colour);
// UTF-8 name of what the owner wears of the type, optionally with its level
// and effect words; "" when nothing.
std::string equipment_name(std::int32_t owner, std::int32_t type, bool short_form, bool effects);

// The effect words of the item's passives as the owner sees them (all of
// them for owner 0), joined by ",".
std::u16string effect_list(const item_t& item, std::int32_t owner);
// Adds a word after a comma; an empty word is skipped.
void append_effect_text(std::u16string& text, std::u16string_view word);

}  // namespace tobiro::data
