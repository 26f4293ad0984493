/*
 * Fetches interface and name texts and turns them into balloon content. The describe functions all
 * end in describe_texts, which opens an entry, fills it and returns the handle. The shortcut text
 * and the joined lines are plain strings that leave the balloon alone, for callers to place
 * themselves.
 */
#include "camp/viewers/description_basics.h"

#include "game_data/store/game_data_store.h"
#include "game_data/store/shortcut_entries.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "foundation/format.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kShortcutFormat = 138;
constexpr std::int32_t kFirstSeparator = 222;
constexpr std::int32_t kLaterSeparator = 223;

}  // namespace

std::u16string ui_text(std::int32_t id, std::uint32_t element)
{
  return std::u16string(battle::bt_text_view(0, static_cast<std::uint32_t>(id), element));
}

std::u16string name_text(std::int32_t id, std::uint32_t element)
{
  return std::u16string(battle::bt_text_view(1, static_cast<std::uint32_t>(id), element));
}

std::u16string element_name(std::int32_t element)
{
  return std::u16string(battle::bt_text_view(3, static_cast<std::uint32_t>(element)));
}

bool has_text_element(std::uint32_t group, std::int32_t id, std::uint32_t element)
{
  return battle::bt_text_find_at(group, static_cast<std::uint32_t>(id), element) != nullptr;
}

// Alpha is dropped: 0xFF3F7FFF gives "[3f7fff]".
std::u16string colour_tag(std::uint32_t argb)
{
  return format_wide(u"[%02x%02x%02x]", (argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu);
}

// The viewer keeps only a weak reference to the token, so the caller must hold the returned handle
// for as long as the text should show.
content_handle_t describe_texts(balloon_viewer_t& viewer, std::u16string_view caption, std::u16string_view description,
                                bool caption_emphasis, bool description_emphasis)
{
  content_handle_t content = viewer.open_content();
  viewer.add_left_text(content, 0.0, 1, caption, false, caption_emphasis);
  // Lines count in quarters, so 5 is one full line below the caption at 1. Only the description
  // may be split.
  viewer.add_left_text(content, 0.0, 5, description, true, description_emphasis);
  return content;
}

content_handle_t describe_text_id(balloon_viewer_t& viewer, std::int32_t text_id)
{
  const std::u16string description = has_text_element(0, text_id, 1) ? ui_text(text_id, 1) : std::u16string();
  return describe_texts(viewer, ui_text(text_id), description, false, false);
}

content_handle_t describe_caption(balloon_viewer_t& viewer, std::u16string_view caption)
{
  return describe_texts(viewer, caption, {}, false, false);
}

std::optional<std::u16string> shortcut_key_text(const data::shortcut_key_t& key)
{
  // An id of 0 stands for no key. The integer section is checked for content before the player is
  // read from it.
  if (key.id == 0 || data::integer_section_get().empty()) return std::nullopt;
  const std::int32_t player = data::get_integer_value(data::current_player_entry);
  if (player != 10 && player != 20) return std::nullopt;
  // Player 10 uses the first row and player 20 the second; other values have returned above.
  const auto& row = data::shortcut_section_get()[player == 10 ? 0 : 1];
  std::u16string digits;
  for (std::size_t n = 0; n < row.size(); ++n) {
    if (data::unpack_shortcut(row[n]) != key) continue;
    if (!digits.empty()) digits += u", ";
    // Slots 0 to 8 give the digits 1 to 9 and slot 9 gives 0, so a key in the first and last of
    // ten slots reads "1, 0".
    digits += char16_t(u'0' + (n + 1) % 10);
  }
  if (digits.empty()) return std::nullopt;
  return format_checked(ui_text(kShortcutFormat), digits);
}

void description_lines_t::add(std::u16string_view text)
{
  if (text.empty()) return;
  // The comparison is exact, and a repeat raises the count without moving the entry: adding A, B,
  // A leaves A twice, then B.
  for (entry_t& entry : entries_)
    if (entry.text == text) {
      ++entry.count;
      return;
    }
  entries_.push_back({std::u16string(text), 1});
}

std::u16string description_lines_t::join() const
{
  const std::u16string first = ui_text(kFirstSeparator), later = ui_text(kLaterSeparator);
  std::u16string out;
  bool any = false;
  for (const entry_t& entry : entries_)
    for (unsigned i = 0; i < entry.count; ++i) {
      // The flag spans all entries, so the first separator appears once in the whole result: first
      // A, later A, later B.
      out += any ? later : first;
      out += entry.text;
      any = true;
    }
  return out;
}

}  // namespace tobiro::camp
