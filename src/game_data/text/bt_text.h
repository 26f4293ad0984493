// Battle texts: the "btText" document of names and messages, loaded once,
// found by group and number; battle messages made from its texts with their
// inline tags removed and their placeholders filled with coloured names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game_data/text/bt_text_entry.h"
#include "foundation/string_t.h"

namespace tobiro::battle {

// Loads the document once; every lookup calls it first.
void bt_text_load();
// Drops the document (with every entry handed out); the next lookup reads
// the file again.
void bt_text_release();
const bt_text_entry_t* bt_text_find(std::uint32_t group, std::uint32_t id);
// Index 0 is the plain text; n >= 1 is element n of the text's array.
const bt_text_entry_t* bt_text_find_at(std::uint32_t group, std::uint32_t id, std::uint32_t index);
// The wide text of that element, empty when absent; it stays valid until
// the document is dropped.
std::u16string_view bt_text_view(std::uint32_t group, std::uint32_t id, std::uint32_t index = 0);

enum bt_tag_kind : int {
  bt_tag_unit = 0,
  bt_tag_skill = 1,
  bt_tag_item = 2,
  bt_tag_item2 = 3,
  bt_tag_trap = 4,
  bt_tag_num = 5,
  bt_tag_str = 6,
  bt_tag_col = 7,
};

inline constexpr char16_t bt_colour_party[] = u"[80ffff]";
inline constexpr char16_t bt_colour_unit[] = u"[ff8000]";
inline constexpr char16_t bt_colour_skill[] = u"[ff80ff]";
inline constexpr char16_t bt_colour_item[] = u"[ffff40]";
inline constexpr char16_t bt_colour_trap[] = u"[40ff40]";
inline constexpr char16_t bt_colour_end[] = u"[]";

struct bt_message_t {
  std::u16string body;
  std::int32_t item_count = 0;

  // The message's current text; the message stays usable.
  basic_string_t<char16_t> text() const { return basic_string_t<char16_t>(std::u16string_view(body)); }
};

// The message of group 2 with its inline tags removed; empty when absent.
bt_message_t bt_text_plain(std::uint32_t id, std::uint32_t index = 0);

// Replaces every occurrence of the kind's placeholder by the value (null is
// empty), wrapped in the colour when one is given. The value is inserted as
// written. Kinds 8 and above change nothing.
bt_message_t& bt_text_replace_tag(bt_message_t& message, int kind, const char16_t* value, const char16_t* colour);

bt_message_t& bt_message_put_unit_coloured(bt_message_t& message, std::uint32_t id, const char16_t* colour);
bt_message_t& bt_message_put_unit(bt_message_t& message, std::uint32_t id);
bt_message_t& bt_message_put_skill(bt_message_t& message, std::uint32_t id);
// Fills the placeholder of the id's kind with its name in the kind's colour:
// kind 0 a unit, 1 a trap, 2 to 8 an item ("<item>", then "<item2>"), 16
// and 18 a skill; other kinds leave the message as it is.
bt_message_t& game_id_colored_name(bt_message_t& message, std::uint32_t id);
bt_message_t& bt_message_put_num(bt_message_t& message, std::int32_t n);
bt_message_t& bt_message_put_col(bt_message_t& message, const char16_t* text);

}  // namespace tobiro::battle
