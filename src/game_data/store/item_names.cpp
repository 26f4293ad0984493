/*
 * Builds the texts that show an item out of battle texts addressed by group, id and index.
 * display_name is the centre: a style picks the text indexes and switches, and the dump, balloon,
 * message, status and equipment names all pass through it. The functions that describe worn
 * equipment first look it up in the inventory by owner and type. effect_list takes another path,
 * turning the passives from item_passives into words that append_effect_text joins.
 */
#include "game_data/store/item_names.h"

#include <cstdlib>
#include <vector>

#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_passives.h"
#include "game_data/store/storage_settings.h"
#include "game_data/text/bt_text.h"
#include "foundation/format.h"
#include "foundation/grapheme.h"
#include "foundation/utf_text.h"
#include "runtime/widget/image_tables.h"

namespace tobiro::data {

using info::unit_type_protection;
using info::unit_type_weapon;

namespace {

constexpr std::uint32_t unidentified_name = 105;
constexpr std::uint32_t attribute_label = 266;
constexpr std::uint32_t word_always_cursed = 225;
constexpr std::uint32_t word_kind19 = 226;
constexpr std::uint32_t word_character = 227;
constexpr std::uint32_t word_kind20 = 228;
constexpr std::uint32_t word_kind21 = 229;
constexpr std::uint32_t word_cursed = 230;
constexpr std::uint32_t word_blocker = 279;
constexpr std::int32_t blocker_source = 0x24000014;
// A race id with this value is treated like 0: the item gets the general unidentified text.
constexpr std::int32_t no_appearance = 0x21FFFFFF;
constexpr std::int32_t storage_expansion_use = 7;

// Effect words of passive parameters, in the order the list shows them.
struct parameter_word_t {
  std::int32_t parameter;
  std::uint32_t text;
};
constexpr parameter_word_t parameter_words[] = {
    {0x24000001, 280}, {0x24000002, 281}, {0x24000003, 282}, {0x24000004, 283},
    {0x24000006, 285}, {0x24000005, 284}, {0x24000008, 286},
};

std::u16string_view text(std::uint32_t group, std::uint32_t id, std::uint32_t index)
{
  // The result is a view, so callers that keep or return the text copy it into a string.
  return battle::bt_text_entry_t::wide(battle::bt_text_find_at(group, id, index)).view();
}
std::u16string_view item_text(const item_t& item, std::uint32_t index)
{
  return text(1, static_cast<std::uint32_t>(item.id), index);
}

// The label text of an append code; 0 for a code without one.
std::uint32_t label_of(std::int32_t code)
{
  if (code == 1) return 265;
  // Code 3 gives 267 and code 9 gives 273. Code 2 has no label; by this sum it would reach 266,
  // which is attribute_label.
  if (code >= 3 && code <= 9) return static_cast<std::uint32_t>(264 + code);
  return 0;
}

// The glyph of the image record; 0 for an unknown image.
std::int32_t image_glyph(std::int32_t image_id)
{
  const imageinf_t* record = find_image(image_id);
  return record != nullptr ? record->glyph : 0;
}

std::int32_t slot_count(const item_t& item)
{
  // Limits how many append codes are read for labels, and with them whether the extra attribute's
  // label still fits.
  return item.record != nullptr && (item.record->item_flags & 0x08) != 0 ? 2 : 1;
}

std::u16string unidentified_text(const item_t& item)
{
  const std::int32_t race = item.record != nullptr ? item.record->race_id : 0;
  const std::u16string_view pattern = text(0, unidentified_name, 4);
  const std::u16string_view appearance = text(1, static_cast<std::uint32_t>(race), 0);
  // The pattern is used only when it has an appearance to fill in. If any part is missing, the
  // general text at index 0 stands in.
  if (race != 0 && race != no_appearance && !pattern.empty() && !appearance.empty())
    return format_checked(pattern, std::u16string(appearance));
  return std::u16string(text(0, unidentified_name, 0));
}

std::u16string identified_text(const item_t& item, const item_name_style_t& style)
{
  const std::u16string_view name = item_text(item, style.form);
  const std::int32_t type = item.type();
  if (type != unit_type_weapon && type != unit_type_protection) return std::u16string(name);
  const bool weapon = type == unit_type_weapon;
  // The first label shown is read at one text index and later labels at another, with separate
  // pairs for weapons and protection.
  const std::uint32_t first = weapon ? style.weapon_first : style.protection_first;
  const std::uint32_t other = weapon ? style.weapon_other : style.protection_other;

  std::vector<std::uint32_t> labels;
  const std::int32_t slots = slot_count(item);
  for (std::int32_t s = 0; s < slots; ++s)
    if (const std::uint32_t label = label_of(item.appends[s]); item.appends[s] > 0 && label != 0)
      labels.push_back(label);
  // The attribute label needs a free slot: with one slot and a labelled append it is left out.
  // When it fits it goes to the front and so becomes the prefix.
  if (static_cast<std::int32_t>(labels.size()) < slots && (item.flags & item_flag_extra_attribute) != 0)
    labels.insert(labels.begin(), attribute_label);

  std::u16string prefix;
  std::u16string suffix;
  bool prefixed = false;
  // The first label with a text goes before the name and the others after it. With labels A and B
  // and the name Sword, short_name_style gives "A-Sword-B". A label whose first text is empty is
  // skipped without using up the prefix.
  for (const std::uint32_t label : labels) {
    if (!prefixed) {
      const std::u16string_view t = text(0, label, first);
      if (t.empty()) continue;
      prefix = t;
      // The hyphen is written only when both indexes are equal, as in short_name_style.
      // long_name_style reads the prefix at 5 or 10 instead and joins it directly, giving
      // "ASword-B".
      if (first == other) prefix += u'-';
      prefixed = true;
    } else if (const std::u16string_view t = text(0, label, other); !t.empty()) {
      suffix += u'-';
      suffix += t;
    }
  }
  return prefix + std::u16string(name) + suffix;
}

void append_level(std::u16string& out, std::int32_t level)
{
  if (level > 0) out += format_wide(u" +%d", level);
  // Widened before the sign is turned, because negating the lowest 32-bit value would overflow.
  // Level -2 gives " -2" and level 0 writes nothing.
  if (level < 0) out += format_wide(u" -%lld", -static_cast<long long>(level));
}

std::u16string name_text(const item_t& item, const item_name_style_t& style)
{
  const wstring_t name = display_name(item, style);
  return std::u16string(name.view());
}

const item_t* worn_of_type(std::int32_t owner, std::int32_t type)
{
  // owner_or_count is an owner only for individual items; without that test a stack of 3 would
  // match owner 3. The pointer leads into the inventory's own entries, so use it before the list
  // changes.
  for (const item_t& item : item_section_get(game_data_store().items).items)
    if (item.individual() && item.owner_or_count == owner && item.type() == type) return &item;
  return nullptr;
}

// One word per grapheme of the name, each formatted with text 227; a name
// without graphemes gives one word of the whole name.
void add_character_words(std::u16string& list, std::u16string_view name)
{
  const std::u16string_view pattern = text(0, word_character, 1);
  bool none = true;
  // Segment bounds are offsets into the name. Cutting by grapheme keeps surrogate pairs and
  // combining marks together, so a name of two graphemes adds two words.
  GRAPHEME::for_each_grapheme(name.data(), static_cast<std::int32_t>(name.size()), [&](GRAPHEME::SSEGMENT s) {
    none = false;
    const auto length = static_cast<std::size_t>(s.end - s.begin);
    append_effect_text(list,
                       format_checked(pattern, std::u16string(name.substr(static_cast<std::size_t>(s.begin), length))));
    return true;
  });
  if (none) append_effect_text(list, format_checked(pattern, std::u16string(name)));
}

}  // namespace

wstring_t display_name(const item_t& item, const item_name_style_t& style)
{
  if (item.id == 0) return {};
  std::u16string out;
  bool coloured = false;
  if (style.icon) {
    const std::int32_t race = item.record != nullptr ? item.record->race_id : 0;
    // The race's image wins over the item's own. The glyph is written in hex with at least two
    // digits: 10 becomes "{0a}", and an unknown image becomes "{00}".
    out += format_wide(u"{%02x}", image_glyph(race != 0 ? race : item.id));
    // The curse shows only once the item is identified or has an owner, so an unidentified item
    // without one does not give it away. Without the icon the colour is never written.
    if (item.individual() && item.cursed() && (item.owner_or_count != 0 || item.is_identified())) {
      out += u"[ff8080]";
      coloured = true;
    }
  }
  // An unidentified item hides its level along with its name.
  if (item.is_identified() || style.true_name) {
    out += identified_text(item, style);
    if (style.level && item.individual()) append_level(out, item.level_or_rot.level);
  } else {
    out += unidentified_text(item);
  }
  // Closes the colour opened with the icon, so the level is coloured as well and text after the
  // name is not.
  if (coloured) out += u"[]";
  return wstring_t(std::u16string_view(out));
}

wstring_t dump_name(const item_t& item)
{
  // Same indexes as long_name_style. Icon and level stay off, and true_name shows the real name of
  // an unidentified item.
  item_name_style_t style{0, 5, 10, 3, 8};
  style.true_name = true;
  return display_name(item, style);
}

wstring_t balloon_name(const item_t& item)
{
  // Name form 3 is for items that have an extra text, form 2 for the rest.
  return display_name(item, {extra_text(item).empty() ? 2u : 3u, 6, 11, 4, 9});
}

std::u16string description(const item_t& item)
{
  std::u16string extra = extra_text(item);
  return !extra.empty() ? extra : std::u16string(item_text(item, 1));
}

std::u16string extra_text(const item_t& item)
{
  if (item.individual()) {
    // The extra attribute comes before the appends, and an empty text falls through to the next
    // candidate.
    if (item.flags & item_flag_extra_attribute)
      if (const std::u16string_view t = item_text(item, 5); !t.empty()) return std::u16string(t);
    for (const std::int32_t code : item.appends)
      if (code > 0)
        if (const std::u16string_view t = item_text(item, static_cast<std::uint32_t>(code) + 3); !t.empty())
          return std::u16string(t);
  }
  if (item.record != nullptr && item.record->is_type_6_10_11() && item.record->effect_code == storage_expansion_use)
    return format_checked(item_text(item, 1), storage_settings().step);
  return {};
}

battle::bt_message_t& append_name(const item_t& item, battle::bt_message_t& message)
{
  item_name_style_t style = long_name_style;
  style.icon = true;
  style.level = true;
  std::u16string name = name_text(item, style);
  // A stack of 3 adds " x3", and a count of 0 is written as " x0".
  if (!item.individual() && item.owner_or_count != 1) name += format_wide(u" x%d", item.owner_or_count);
  return battle::bt_text_replace_tag(message, battle::bt_tag_item, name.c_str(), battle::bt_colour_item);
}

std::u16string item_stat_text(std::int32_t unit, const item_t& item, std::int32_t level, const std::uint32_t* colour)
{
  const std::int32_t type = item.type();
  if (type < unit_type_weapon || type > info::unit_type_accessory) return {};
  const item_t* worn = worn_of_type(unit, type);
  if (worn == nullptr) return {};
  item_name_style_t style = short_name_style;
  style.icon = true;
  // Compares kinds, not entries: another item with the same id counts as well.
  if (colour != nullptr && worn->id == item.id) {
    const std::uint32_t c = *colour;
    // The alpha byte is dropped: colour 0xFF40C0FF with level 3 gives " [40c0ff]+3[]". Level 0 is
    // shown as "+0".
    return name_text(*worn, style) +
           format_wide(u" [%02x%02x%02x]%+d[]", (c >> 16) & 0xFFu, (c >> 8) & 0xFFu, c & 0xFFu, level);
  }
  style.level = true;
  return name_text(*worn, style);
}

std::string equipment_name(std::int32_t owner, std::int32_t type, bool short_form, bool effects)
{
  const item_t* worn = worn_of_type(owner, type);
  if (worn == nullptr) return {};
  std::u16string out = name_text(*worn, short_form ? short_name_style : long_name_style);
  if (effects) {
    const std::int32_t level = worn->level_or_rot.level;
    // Unlike append_level, this puts no space before the sign, and the effect words follow
    // directly.
    if ((type == unit_type_weapon || type == unit_type_protection) && level != 0) out += format_wide(u"%+d", level);
    out += effect_list(*worn, owner);
  }
  return u16_to_utf8(out);
}

std::u16string effect_list(const item_t& item, std::int32_t owner)
{
  const shared_passive_map_t passives = item_passives(item, owner, owner == 0);
  std::u16string list;
  const auto word = [&](std::uint32_t id, std::uint32_t index = 1) { append_effect_text(list, text(0, id, index)); };
  if (passive_map_contains(*passives, info::passive_critical)) word(word_kind21);
  if (passive_map_has_source(*passives, info::passive_inflicted, blocker_source)) word(word_blocker, 0);
  if (passive_map_has_source(*passives, info::passive_resists, blocker_source)) word(word_blocker, 1);
  // Kind 2 reads the word at index 0 and kind 3 at index 1. A word is repeated by its total, so a
  // total of 2 lists it twice.
  for (const parameter_word_t& p : parameter_words)
    for (const auto& [kind, index] : {std::pair{2, 0u}, std::pair{3, 1u}})
      for (const auto& [record, total] : passive_map_sum(*passives, kind))
        if (record->target1 == p.parameter)
          for (std::uint32_t n = 0; n < total; ++n) word(p.text, index);
  if (passive_map_contains(*passives, info::passive_drain_hp)) word(word_kind19);
  for (const auto& [record, total] : passive_map_sum(*passives, info::passive_race_slayer)) {
    // Race records that raise neither the addend nor the factor above zero add no words.
    if (!(record->addend > 0.0f || record->factor > 0.0f)) continue;
    const std::u16string_view name = text(1, static_cast<std::uint32_t>(record->target1), 0);
    if (!name.empty()) add_character_words(list, name);
  }
  if (passive_map_contains(*passives, info::passive_death)) word(word_kind20);
  if (item.record != nullptr && (item.record->item_flags & 0x04) != 0) word(word_always_cursed);
  // Tested apart from the record's bit, so an item can show both curse words.
  if (item.cursed()) word(word_cursed);
  return list;
}

void append_effect_text(std::u16string& text, std::u16string_view word)
{
  if (word.empty()) return;
  if (!text.empty()) text += u',';
  text += word;
}

}  // namespace tobiro::data
