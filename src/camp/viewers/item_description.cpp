/*
 * Fills help balloons for an item and for the commands offered on it, at fixed lines: name on 1,
 * description on 5, combat values from 13, sale value or footer on 17. describe_item opens the
 * content, then writes only as much as identification and a present record allow. item_stats_line
 * reports the next free line, where the stack limit or the passive text follows.
 * describe_item_command reuses that stats line with a level change of 0.
 */
#include "camp/viewers/item_description.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_passives.h"
#include "game_data/store/item_prices.h"
#include "game_data/store/item_record.h"
#include "game_data/store/item_stats.h"
#include "game_data/store/shortcut_entries.h"
#include "camp/camp_system.h"
#include "camp/viewers/flatten_text.h"
#include "camp/io.h"
#include "camp/viewers/item_passive_lines.h"
#include "camp/viewers/skill_description.h"
#include "foundation/format.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kSecondNameFormat = 139;
constexpr std::int32_t kValueLabel = 224;
constexpr std::int32_t kFirstStat = 293;
constexpr std::int32_t kElementLabel = 216;
constexpr std::int32_t kSweetsId = 0x21000062;
constexpr std::int32_t kConditionOfCure = 0x24000014;

std::u16string signed_amount(std::int32_t v, std::u16string_view suffix)
{
  return (v >= 0 ? u"+" : u"") + format_wide(u"%d", v) + std::u16string(suffix);
}

// Adds the item's ward percentages to sums, one slot per element. The factor is cut to whole
// percent before it is multiplied by the count: factor 0.25 held twice adds 50.
void add_element_sums(const data::item_t& item, std::array<std::int32_t, 3>& sums)
{
  const data::shared_passive_map_t map = data::item_passives(item, 10, true);
  const auto range = map->equal_range(info::passive_element_ward);
  for (auto it = range.first; it != range.second; ++it) {
    const info::passiveinf_t& r = *it->second.first.record;
    // The element index comes from data: only the three elements count.
    if (r.target2 != 1 || r.target1 < 0 || r.target1 > 2) continue;
    sums[std::size_t(r.target1)] += std::int32_t(r.factor * 100.0f) * std::int32_t(it->second.second);
  }
}

}  // namespace

std::u16string item_bonus_summary(const data::item_t& item)
{
  std::u16string out;
  if (!item.record) return out;
  const info::unitinf_t& record = *item.record;
  std::array<float, 4> add{}, pct{};
  for (std::size_t k = 0; k < 4; ++k) {
    // growth_id packs four 4-bit slots, and slot k explains stats[k + 1]. Bit 3 marks the slot as
    // used, bit 2 makes the amount a percentage, and the low two bits pick the stat. 0x9 is thus a
    // flat bonus to stat 1, 0xD a percentage bonus to stat 1.
    const std::uint32_t slot = (std::uint32_t(record.growth_id) >> (4 * k)) & 0xFu;
    if (!(slot & 0x8u)) continue;
    const float amount = record.stats[k + 1];
    (slot & 0x4u ? pct : add)[slot & 0x3u] += amount;
  }
  bool written = false;
  for (std::size_t s = 0; s < 4; ++s) {
    // Slots for the same stat are summed as floats first and cut to integers once, so a total
    // below one whole unit drops out. Totals of 0.25 and 5 print as "+25%+5 ".
    const auto a = std::int32_t(add[s]), p = std::int32_t(pct[s] * 100.0f);
    if (a == 0 && p == 0) continue;
    out += ui_text(kFirstStat + std::int32_t(s));
    if (p != 0) out += signed_amount(p, u"%");
    if (a != 0) out += signed_amount(a, u"");
    out += u" ";
    written = true;
  }
  std::array<std::int32_t, 3> e{};
  add_element_sums(item, e);
  if (e[0] == 0 && e[1] == 0 && e[2] == 0) return out;
  const std::u16string label = ui_text(kElementLabel);
  // Equal wards share one label and amount only after a stat bonus; with no stat written, the
  // elements are listed one by one even when equal.
  if (written && e[0] == e[1] && e[1] == e[2]) {
    for (std::int32_t i = 0; i < 3; ++i) out += element_name(i);
    return out + label + signed_amount(e[0], u"% ");
  }
  for (std::int32_t i = 0; i < 3; ++i)
    if (e[std::size_t(i)] != 0) out += element_name(i) + label + signed_amount(e[std::size_t(i)], u"% ");
  return out;
}

std::int32_t item_stats_line(balloon_viewer_t& viewer, const content_handle_t& content, const data::item_t& item,
                             std::int32_t level_change)
{
  constexpr std::int32_t line = 13;
  if (!item.record) return line;
  const info::unitinf_t& record = *item.record;
  if (record.type == info::unit_type_weapon || record.type == info::unit_type_protection) {
    const data::stat_block_t values = data::stat_breakdown(item, viewer.system->io->player_stats());
    const auto value = std::int32_t(values[0]), bonus = std::int32_t(values[1] + values[3]);
    const std::int32_t label = record.type == info::unit_type_protection ? 214 : (record.kind_bits & 0x10) ? 215 : 213;
    std::u16string text = ui_text(label);
    if (level_change == 0) {
      // The sign travels as its own argument and the value as a magnitude. Value -3 with bonus 10
      // passes 7, 10, "-" and 3.
      text +=
          format_checked(ui_text(211), value + bonus, bonus, std::u16string(value >= 0 ? u"+" : u"-"), std::abs(value));
    } else {
      // One level counts as one point in the previewed total: value 3, bonus 10 and change 2 give
      // 15. The tag is passed ahead of both the total and the change.
      const std::u16string tag = level_change < 0 ? kRedTag : kBlueTag;
      text += format_checked(ui_text(212), tag, value + bonus + level_change, bonus, value, tag, level_change);
    }
    return viewer.add_left_text(content, 2.0, line, text + item_bonus_summary(item), true);
  }
  if (record.type == 6)
    return viewer.add_left_text(content, 2.0, line,
                                format_wide(u"%s%d", ui_text(213).c_str(), std::int32_t(record.stats[0])), true);
  if (item.individual()) return viewer.add_left_text(content, 2.0, line, item_bonus_summary(item) + u" ", true);
  return line;
}

// The record must exist, as it is read without a check; describe_item calls this only once it has
// one. Flag 0x02 replaces the price by dashes.
void item_value_line(balloon_viewer_t& viewer, const content_handle_t& content, const data::item_t& item)
{
  viewer.add_right_text(content, 81.0, 17, kGreenTag + ui_text(kValueLabel), true);
  const bool no_sale = item.record->item_flags & 0x02;
  viewer.add_right_text(content, 89.0, 17,
                        no_sale ? std::u16string(u"----") : format_wide(u"%d", data::item_price(*item.record, item)),
                        true);
}

content_handle_t describe_item(balloon_viewer_t& viewer, const data::item_t& item, std::int32_t level_change,
                               std::int32_t footer)
{
  content_handle_t content = viewer.open_content();
  // An unidentified item shows just its name and the footer, with no second name, shortcut or
  // description.
  const bool identified = item.is_identified();
  std::u16string caption(data::display_name(item, data::long_name_style).view());
  if (identified) {
    caption += format_checked(ui_text(kSecondNameFormat), std::u16string(data::balloon_name(item).view()));
    caption += shortcut_key_text(data::item_shortcut_key(item)).value_or(u"");
  }
  viewer.add_left_text(content, 0.0, 1, caption, true);
  if (identified && item.record) {
    viewer.add_left_text(content, 2.0, 5, data::description(item), true);
    if (item.record->type == 10)
      if (const info::skillinf_t* skill = data::find_skillinf(item.id))
        describe_skill_effects(viewer, content, *skill, false);
    item_value_line(viewer, content, item);
    const std::int32_t line = item_stats_line(viewer, content, item, level_change);
    if (!item.individual()) {
      // kind_bits is the stack limit for stacks, whereas item_stats_line tests its bit 0x10 on
      // weapons. A limit of 1 or less gets no line.
      const std::int32_t limit = item.record->kind_bits;
      if (limit > 1)
        viewer.add_left_text(content, 2.0, line,
                             format_checked(ui_text(item.record->race_id == kSweetsId ? 210 : 209), limit), true);
    } else {
      description_lines_t lines;
      describe_item_passives(item, lines);
      if (const std::u16string joined = lines.join(); !joined.empty())
        viewer.add_left_text(content, 2.0, line, joined, true);
    }
  } else if (identified) {
    viewer.add_left_text(content, 2.0, 5, data::description(item), true);
  }
  if (footer != 0) viewer.add_left_text(content, 2.0, 17, ui_text(footer), true);
  return content;
}

content_handle_t describe_item_command(balloon_viewer_t& viewer, std::int32_t command, const data::item_t& item)
{
  content_handle_t content = viewer.open_content();
  viewer.add_left_text(content, 0.0, 1, ui_text(command), true);
  if (has_text_element(0, command, 1)) viewer.add_left_text(content, 0.0, 5, ui_text(command, 1), true);
  // Only commands 86 to 88 go on to describe the item; others stop after their own texts.
  if (!item.is_identified() || !item.record || command < 86 || command > 88) return content;
  const info::unitinf_t& record = *item.record;
  const auto flat = [&](std::int32_t line, const std::u16string& text) {
    viewer.add_left_text(content, 2.0, line, flatten_text(text), true);
  };
  switch (record.type) {
    case 6:
    case info::unit_type_weapon:
      item_stats_line(viewer, content, item, 0);
      break;
    case info::unit_type_protection:
      item_stats_line(viewer, content, item, 0);
      flat(17, ui_text(98));
      break;
    case info::unit_type_accessory:
      flat(13, ui_text(99));
      break;
    case 10:
    case 11:
      if (record.is_race_63()) {
        // The skill id keeps the item's low 16 bits, with bit 6 forced on and 0x10000000 added:
        // items ending in 0x0123 and 0x0163 both lead to skill 0x10000163.
        const info::skillinf_t* skill = data::find_skillinf((item.id & 0xFFBF) | 0x10000040);
        if (!skill || skill->effect_kind != 4) break;
        // The cure id has a text of its own; other parameters go through name_text, and an empty
        // name adds no line.
        if (skill->first_param == kConditionOfCure)
          flat(13, ui_text(102));
        else if (const std::u16string name = name_text(skill->first_param); !name.empty())
          flat(13, format_checked(ui_text(101), name));
      } else if (record.type == 10 && record.race_id == kSweetsId) {
        flat(13, ui_text(100));
      } else if (record.is_race_60() || record.is_race_61()) {
        flat(13, data::description(item));
      }
      break;
    default:
      break;
  }
  return content;
}

}  // namespace tobiro::camp
