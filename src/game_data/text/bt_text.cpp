/*
 * Loads the battle text table on demand and builds coloured messages from it. Lookups pass through
 * one accessor that triggers the load, and names come from group 1 while message bodies come from
 * group 2. A message starts as a body stripped of inline tags; the put functions then fill its
 * placeholders one kind at a time through a common replacement step. The message carries an item
 * count, so the order of item calls decides which placeholder each one fills.
 */
#include "game_data/text/bt_text.h"

#include <array>
#include <mutex>
#include <string_view>

#include "game_data/text/bt_printf.h"
#include "game_data/text/bt_text_table.h"
#include "foundation/file_layer.h"
#include "foundation/string_cast.h"
#include "tlib/data_path.h"

namespace tobiro::battle {
namespace {

struct text_table {
  std::mutex lock;
  bool needs_load = true;
  bt_text_table_t table;
};

text_table& the_table()
{
  static text_table t;
  return t;
}

const bt_text_table_t& loaded_table()
{
  bt_text_load();
  return the_table().table;
}

// Indexed by bt_tag_kind, so the order must match that enum.
constexpr std::array<std::u16string_view, 8> placeholders = {
    u"<unit>", u"<skill>", u"<item>", u"<item2>", u"<trap>", u"<num>", u"<str>", u"<col>",
};

void replace_all(std::u16string& text, std::u16string_view pattern, std::u16string_view value)
{
  std::u16string out;
  std::size_t from = 0;
  // The search resumes behind each match in the source text, so a value that itself contains the
  // pattern is not expanded again.
  for (std::size_t at = text.find(pattern); at != std::u16string::npos; at = text.find(pattern, from)) {
    out.append(text, from, at - from);
    out.append(value);
    from = at + pattern.size();
  }
  // The patterns are not empty, so a position still at 0 means nothing matched and the text can
  // stay as it is.
  if (from == 0) return;
  out.append(text, from, std::u16string::npos);
  text = std::move(out);
}

// "<wX...>" keeps its inner text without the w.
std::u16string keep_w_tags(std::u16string_view s)
{
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    // "<wabc>" becomes "abc". "<w>" is left for drop_short_tags, and a tag without a closing
    // bracket is copied as written.
    if (s[i] == u'<' && i + 2 < s.size() && s[i + 1] == u'w' && s[i + 2] != u'>') {
      const std::size_t close = s.find(u'>', i + 2);
      if (close != std::u16string_view::npos) {
        out.append(s.substr(i + 2, close - i - 2));
        i = close + 1;
        continue;
      }
    }
    out.push_back(s[i++]);
  }
  return out;
}

// "<d>", "<s?>", "<w?>", "<i?>" with at most one character inside go.
std::u16string drop_short_tags(std::u16string_view s)
{
  std::u16string out;
  const auto letter = [](char16_t c) { return c == u'd' || c == u's' || c == u'w' || c == u'i'; };
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == u'<' && i + 1 < s.size() && letter(s[i + 1])) {
      // "<s1>" goes, while "<skill>", "<str>" and "<item>" stay because their fourth character is
      // not the closing bracket. The test on the third character makes "<s>>" lose just its first
      // three.
      if (i + 3 < s.size() && s[i + 2] != u'>' && s[i + 3] == u'>') {
        i += 4;
        continue;
      }
      if (i + 2 < s.size() && s[i + 2] == u'>') {
        i += 3;
        continue;
      }
    }
    out.push_back(s[i++]);
  }
  return out;
}

const char16_t* name_of(std::uint32_t id) { return bt_text_entry_t::wide(bt_text_find(1, id)).c_str(); }

}  // namespace

void bt_text_load()
{
  text_table& t = the_table();
  std::lock_guard guard(t.lock);
  if (!t.needs_load) return;
  // Cleared before the read, so a failed read is not repeated on each lookup; bt_text_release
  // allows another try.
  t.needs_load = false;
  std::size_t size = 0;
  const loaded_block bytes = read_data_file(tlib_data_path(u"btText").c_str(), &size);
  t.table.load(bytes ? bytes.data() : nullptr, size);
}

void bt_text_release()
{
  text_table& t = the_table();
  std::lock_guard guard(t.lock);
  t.table = bt_text_table_t{};
  t.needs_load = true;
}

const bt_text_entry_t* bt_text_find(std::uint32_t group, std::uint32_t id) { return loaded_table().find(group, id); }

const bt_text_entry_t* bt_text_find_at(std::uint32_t group, std::uint32_t id, std::uint32_t index)
{
  return loaded_table().find_at(group, id, index);
}

std::u16string_view bt_text_view(std::uint32_t group, std::uint32_t id, std::uint32_t index)
{
  const basic_string_t<char16_t>& text = bt_text_entry_t::wide(bt_text_find_at(group, id, index));
  return std::u16string_view(text.c_str(), text.length());
}

bt_message_t bt_text_plain(std::uint32_t id, std::uint32_t index)
{
  bt_message_t message;
  const basic_string_t<char16_t>& text = bt_text_entry_t::wide(bt_text_find_at(2, id, index));
  // The w tags must be unwrapped first: "<w1>" becomes "1" here, but dropping short tags first
  // would remove its text as well.
  message.body = drop_short_tags(keep_w_tags(std::u16string_view(text.c_str(), text.length())));
  return message;
}

bt_message_t& bt_text_replace_tag(bt_message_t& message, int kind, const char16_t* value, const char16_t* colour)
{
  if (kind < 0 || kind >= static_cast<int>(placeholders.size())) return message;
  std::u16string replacement = value ? value : u"";
  if (colour) {
    char16_t buffer[4096];
    // A skill name X becomes "[ff80ff]X[]". A coloured value is limited to 4095 characters
    // including its markup; an uncoloured one skips this buffer.
    const int n = swprintf_4096(buffer, u"%s%s[]", colour, replacement.c_str());
    replacement.assign(buffer, static_cast<std::size_t>(n));
  }
  std::u16string_view pattern = placeholders[static_cast<std::size_t>(kind)];
  // The first item call fills "<item>", and the second and later ones "<item2>". The count rises
  // even if the body has no such placeholder.
  if (kind == bt_tag_item) pattern = placeholders[message.item_count++ == 0 ? bt_tag_item : bt_tag_item2];
  replace_all(message.body, pattern, replacement);
  return message;
}

bt_message_t& bt_message_put_unit_coloured(bt_message_t& message, std::uint32_t id, const char16_t* colour)
{
  return bt_text_replace_tag(message, bt_tag_unit, name_of(id), colour);
}

bt_message_t& bt_message_put_unit(bt_message_t& message, std::uint32_t id)
{
  // These three ids get the party colour, other units the general one.
  const bool party = id == 10 || id == 20 || id == 30;
  return bt_message_put_unit_coloured(message, id, party ? bt_colour_party : bt_colour_unit);
}

bt_message_t& bt_message_put_skill(bt_message_t& message, std::uint32_t id)
{
  return bt_text_replace_tag(message, bt_tag_skill, name_of(id), bt_colour_skill);
}

bt_message_t& game_id_colored_name(bt_message_t& message, std::uint32_t id)
{
  // The top byte is the kind: 0x02000005 gives 2, an item. The full id, kind included, is the key
  // for the name lookup.
  const std::uint32_t kind = id >> 24;
  if (kind == 0) return bt_message_put_unit(message, id);
  if (kind == 1) return bt_text_replace_tag(message, bt_tag_trap, name_of(id), bt_colour_trap);
  if (kind >= 2 && kind <= 8) return bt_text_replace_tag(message, bt_tag_item, name_of(id), bt_colour_item);
  if (kind == 0x10 || kind == 0x12) return bt_message_put_skill(message, id);
  return message;
}

bt_message_t& bt_message_put_num(bt_message_t& message, std::int32_t n)
{
  char16_t buffer[64];
  // The longest result, "-2147483648", has 11 characters and fits easily.
  swprintf_64(buffer, u"%d", n);
  return bt_text_replace_tag(message, bt_tag_num, buffer, nullptr);
}

bt_message_t& bt_message_put_col(bt_message_t& message, const char16_t* text)
{
  return bt_text_replace_tag(message, bt_tag_col, text, nullptr);
}

}  // namespace tobiro::battle
