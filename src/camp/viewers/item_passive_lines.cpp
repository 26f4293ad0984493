/*
 * Turns an item's passives into text lines. describe_item_passives fetches one map of passives and
 * reads it kind by kind in a fixed sequence, which is also the order in which lines are added.
 * Kinds whose amount or sign matters mostly go through each_occurrence, which sorts the entries
 * and applies a rule per counted copy; kinds where presence is enough are asked once, whatever
 * their count. The helpers choose a gain or loss text from the signs of factor and addend and drop
 * records without effect.
 */
#include "camp/viewers/item_passive_lines.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_passives.h"
#include "game_data/store/item_record.h"
#include "camp/viewers/description_basics.h"
#include "foundation/format.h"

namespace tobiro::camp {
namespace {

using record_t = info::passiveinf_t;

struct condition_row_t {
  std::int32_t condition;
  std::int32_t text;
};
// Row order is line order inside each pass, so the ids need not ascend: 0x24000006 comes before
// 0x24000005. The second number is the text id.
constexpr std::array<condition_row_t, 11> kConditions{{{0x24000014, 266},
                                                       {0x24000001, 267},
                                                       {0x24000002, 268},
                                                       {0x24000003, 269},
                                                       {0x24000004, 270},
                                                       {0x24000006, 271},
                                                       {0x24000005, 272},
                                                       {0x24000008, 273},
                                                       {0x2400000B, 274},
                                                       {0x2400000D, 275},
                                                       {0x2400000F, 276}}};

constexpr std::int32_t kSweetsId = 0x21000062;
// As target1 it stands for no particular target and prints text 217; among attack skill keys it is
// skipped like 0.
constexpr std::int32_t kAnyone = INT_MIN;

struct occurrence_t {
  const record_t* record;
  unsigned count;
};

// The entries of a kind in table order, so that the lines come out the
// same on every run whatever the map's bucket order.
std::vector<occurrence_t> entries_of(const data::passive_map_t& map, std::int32_t kind)
{
  std::vector<occurrence_t> out;
  const auto range = map.equal_range(kind);
  for (auto it = range.first; it != range.second; ++it) out.push_back({it->second.first.record, it->second.second});
  // Addresses follow table order only while the records sit in one array.
  std::stable_sort(out.begin(), out.end(),
                   [](const occurrence_t& a, const occurrence_t& b) { return a.record < b.record; });
  return out;
}

// Each counted occurrence of the kind runs the rule once.
template <class Rule>
void each_occurrence(const data::passive_map_t& map, std::int32_t kind, Rule rule)
{
  for (const occurrence_t& entry : entries_of(map, kind))
    for (unsigned i = 0; i < entry.count; ++i) rule(*entry.record);
}

// Halves go away from zero.
std::int32_t round_away(float v) { return std::int32_t(v + (v >= 0.0f ? 0.5f : -0.5f)); }

std::u16string with(std::int32_t text, std::u16string_view argument)
{
  return format_checked(ui_text(text), std::u16string(argument));
}

// The percentage decides between gain text 239 and loss text 240; the addend does so only when the
// percentage rounds to 0. Factor -0.25 with no addend gives 25% in text 240. On the loss side both
// signs are flipped.
void percent_lines(const record_t& r, description_lines_t& lines)
{
  if (r.target1 != 1) return;
  const std::int32_t pct = round_away(r.factor * 100.0f), add = round_away(r.addend);
  if (pct == 0 && add == 0) return;
  const auto amount = [](std::int32_t p, std::int32_t a) {
    return a == 0 ? format_wide(u"%d%%", p) : format_wide(u"%d%%%-d", p, a);
  };
  std::u16string up, down;
  if (pct > 0)
    up = amount(pct, add);
  else if (pct < 0)
    down = amount(-pct, -add);
  else if (add > 0)
    up = format_wide(u"%d%%", add);
  else
    down = format_wide(u"%d%%", -add);
  if (!up.empty()) lines.add(with(239, up));
  if (!down.empty()) lines.add(with(240, down));
}

// Opposite signs yield both lines: addend 1 with factor -0.5 adds the gain line, then the loss
// line. A zero record adds none.
void gain_loss_lines(const record_t& r, std::u16string_view word, std::int32_t gain, std::int32_t loss,
                     description_lines_t& lines)
{
  if (r.addend == 0.0f && r.factor == 0.0f) return;
  if (r.addend > 0.0f || r.factor > 0.0f) lines.add(with(gain, word));
  if (r.addend < 0.0f || r.factor < 0.0f) lines.add(with(loss, word));
}

void named_lines(const record_t& r, std::int32_t gain, std::int32_t loss, description_lines_t& lines)
{
  if (r.factor == 0.0f) return;
  const std::u16string name = r.target1 == kAnyone ? ui_text(217) : name_text(r.target1);
  if (name.empty()) return;
  lines.add(with(r.factor > 0.0f ? gain : loss, name));
}

// The sequence of these calls fixes the sequence of lines. Which field carries the sign differs by
// kind: target2 for 10, addend for 13 and 15, factor for 9, so a rule cannot be moved to another
// kind unchanged.
void per_occurrence_lines(const data::passive_map_t& map, description_lines_t& lines)
{
  each_occurrence(map, 8, [&](const record_t& r) { percent_lines(r, lines); });
  each_occurrence(map, 97, [&](const record_t& r) {
    gain_loss_lines(r, r.target1 == 1 ? name_text(kSweetsId) : ui_text(221), 239, 240, lines);
  });
  each_occurrence(map, 9, [&](const record_t& r) {
    if (r.factor > 0.0f) lines.add(ui_text(241));
    if (r.factor < 0.0f) lines.add(ui_text(242));
  });
  each_occurrence(map, 63, [&](const record_t& r) { named_lines(r, 243, 244, lines); });
  each_occurrence(map, 72, [&](const record_t& r) { named_lines(r, 245, 246, lines); });
  each_occurrence(map, 115, [&](const record_t& r) {
    gain_loss_lines(r, r.target3 == 1 ? name_text(kSweetsId) : std::u16string(), 251, 252, lines);
  });
  each_occurrence(map, 10, [&](const record_t& r) {
    if (r.target2 > 0) lines.add(ui_text(237));
    if (r.target2 < 0) lines.add(ui_text(238));
  });
  each_occurrence(map, 15, [&](const record_t& r) {
    if (r.addend > 0.0f) lines.add(ui_text(236));
  });
  // Addend and factor have separate words, texts 218 and 219, so one record can add two lines.
  each_occurrence(map, 105, [&](const record_t& r) {
    if (r.addend > 0.0f) lines.add(with(249, ui_text(218)));
    if (r.addend < 0.0f) lines.add(with(250, ui_text(218)));
    if (r.factor > 0.0f) lines.add(with(249, ui_text(219)));
    if (r.factor < 0.0f) lines.add(with(250, ui_text(219)));
  });
  each_occurrence(map, 13, [&](const record_t& r) {
    if (r.addend < 0.0f) lines.add(ui_text(247));
    if (r.addend > 0.0f) lines.add(ui_text(248));
  });
  each_occurrence(map, 79, [&](const record_t& r) {
    // A positive addend counts only without a positive factor, and a negative factor only without
    // a negative addend. Addend 0 with factor -0.5 adds the line; addend 5 with factor 0.5 does
    // not.
    if ((r.addend > 0.0f && r.factor <= 0.0f) || (r.addend == 0.0f && r.factor < 0.0f)) lines.add(ui_text(253));
  });
}

}  // namespace

// Scans left to right; a tag needs a closing bracket and at least one character between.
// "[ff0000]A[-]" with tag T becomes "TAT", while "[]" and an unclosed "[" are copied character by
// character.
std::u16string replace_colour_tags(std::u16string_view text, std::u16string_view tag)
{
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t close = text[i] == u'[' ? text.find(u']', i + 1) : std::u16string_view::npos;
    if (close != std::u16string_view::npos && close > i + 1) {
      out += tag;
      i = close + 1;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::u16string condition_line(std::int32_t text_id, std::uint32_t element, std::int32_t selector)
{
  const std::u16string line = ui_text(text_id, element);
  if (selector < 0) return replace_colour_tags(line, u"[ff0000]");
  if (selector > 0) return replace_colour_tags(line, u"[0000ff]");
  return line;
}

void describe_item_passives(const data::item_t& item, description_lines_t& lines)
{
  // The shared pointer must stay in scope, as map refers into what it holds.
  const data::shared_passive_map_t shared = data::item_passives(item, 0, true);
  const data::passive_map_t& map = *shared;

  each_occurrence(map, 21, [&](const record_t&) { lines.add(ui_text(229)); });
  struct condition_pass_t {
    std::int32_t kind;
    std::uint32_t element;
    std::int32_t selector;
  };
  // Kind 2, then 62 in red, then 3, each pass going through all condition rows before the next
  // begins.
  for (const condition_pass_t pass : {condition_pass_t{2, 7, 0}, {62, 7, -1}, {3, 12, 0}})
    for (const condition_row_t& row : kConditions)
      each_occurrence(map, pass.kind, [&](const record_t& r) {
        if (r.target1 == row.condition) lines.add(condition_line(row.text, pass.element, pass.selector));
      });
  if (data::passive_map_contains(map, info::passive_drain_hp)) lines.add(ui_text(226));
  for (const auto& [record, count] : data::passive_map_sum(map, info::passive_race_slayer)) {
    if (!(record->addend > 0.0f || record->factor > 0.0f)) continue;
    if (const std::u16string name = name_text(record->target1); !name.empty()) lines.add(with(227, name));
  }
  // Each record offers up to three text ids; 0 and kAnyone mark an empty place.
  for (const auto& [record, count] : data::passive_map_sum(map, info::passive_attack_skill))
    for (const std::int32_t key : {record->target2, record->target3, record->skill_id})
      if (key != 0 && key != kAnyone) lines.add(ui_text(key));
  if (data::passive_map_contains(map, info::passive_death)) lines.add(ui_text(228));
  if (data::passive_map_contains(map, info::passive_no_healing)) lines.add(ui_text(255));
  per_occurrence_lines(map, lines);
  for (const auto& [kind, text] : {std::pair{12, 235}, {16, 233}, {65, 232}, {14, 234}, {107, 231}})
    if (data::passive_map_contains(map, kind)) lines.add(ui_text(text));
  if (item.record && (item.record->item_flags & 0x04)) lines.add(ui_text(225));
  // The curse is asked of individual items only, and comes last.
  if (item.individual() && item.cursed()) lines.add(ui_text(230));
}

}  // namespace tobiro::camp
