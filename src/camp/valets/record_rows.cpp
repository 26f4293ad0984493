/*
 * Builds the rows of the record menu and turns a row into its label, value columns and colour.
 * record_rows picks a view by mode, and both views fill their rows through the same small helpers.
 * The kind set there decides the colour and whether numbers or the unknown text appear, so the
 * numbers of an unknown row are not shown. The inactive flag decides whether the label comes from
 * text group 9 or from the valet's own name.
 */
#include "camp/valets/record_rows.h"

#include <algorithm>
#include <map>
#include <set>

#include "game_data/levels.h"
#include "game_data/record_queries.h"
#include "game_data/static_tables.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_roster.h"
#include "game_data/text/bt_text.h"
#include "camp/viewers/description_basics.h"
#include "camp/row_colours.h"
#include "foundation/format.h"

namespace tobiro::camp {
namespace {

constexpr std::uint32_t kRecordGroup = 9;
constexpr std::uint32_t kSortElement = 2;
constexpr std::int32_t kUnknownText = 192;
constexpr std::uint32_t kGroupTags = 0x3B;
constexpr int kColumn = 8;
constexpr int kField = 3 * kColumn;

std::u16string record_text(std::int32_t id, std::uint32_t element)
{
  return std::u16string(battle::bt_text_view(kRecordGroup, static_cast<std::uint32_t>(id), element));
}

record_row_t active_row(std::int32_t valet, record_kind_t kind)
{
  return {valet, false, kind, {data::valet_level(valet), data::valet_youriki(valet), data::valet_youkon(valet, 4)}};
}

record_row_t recorded_row(std::int32_t valet, const data::inactive_valet_record_t& saved)
{
  data::level_state reached{};
  info::level_result_t ignored;
  // The saved record keeps experience in best, so the level is worked out again from it under
  // level_cap(0), and raised to at least 1 below.
  data::set_experience(reached, ignored, saved.best, data::level_cap(0));
  const std::int64_t youkon = std::int64_t{saved.youkon[1]} + saved.youkon[2] + saved.youkon[3];
  return {valet,
          true,
          record_kind_t::recorded,
          {std::max(reached.level, 1), saved.youriki, static_cast<std::int32_t>(youkon)}};
}

std::vector<record_row_t> roster_view()
{
  std::vector<record_row_t> rows;
  for (const info::racenoinf_t& r : data::raceno_table().records()) {
    if (r.tag != info::raceno_roster_tag) continue;
    const auto valet = static_cast<std::int32_t>(r.id);
    // A valet outside the roster still gets its row, so the list keeps the order of the race
    // table; in_party does not occur in this view.
    rows.push_back(active_row(valet, data::valet_exists(valet) ? record_kind_t::recorded : record_kind_t::unknown));
  }
  return rows;
}

// One row per race group; a later row whose sort text is taken is dropped.
std::vector<record_row_t> group_view()
{
  std::map<std::u16string, record_row_t> sorted;
  // Shared by the three passes, whose order sets the priority: roster, saved records, race table.
  // A group number taken by one pass is skipped by the next.
  std::set<std::int32_t> seen;
  for (const auto& [valet, entry] : data::valet_section_get()) {
    const std::int32_t group = data::race_number_of(valet);
    // Group 0 is not entered in seen, so valets without a group number do not shut each other out
    // here.
    if (group != 0 && !seen.insert(group).second) continue;
    sorted.emplace(name_text(valet, kSortElement), active_row(valet, record_kind_t::in_party));
  }
  for (const auto& [id, saved] : data::record_section_get()) {
    if (id == 0 || !seen.insert(id).second) continue;
    sorted.emplace(record_text(id, kSortElement), recorded_row(id, saved));
  }
  for (const info::racenoinf_t& r : data::raceno_table().records()) {
    // One common bit is enough: a tag of 4 shares none with 0x3B and is passed over, a tag of 8
    // shares one.
    if ((r.tag & kGroupTags) == 0 || r.number == 0 || !seen.insert(r.number).second) continue;
    sorted.emplace(record_text(r.number, kSortElement), record_row_t{r.number, true, record_kind_t::unknown, {}});
  }
  std::vector<record_row_t> rows;
  for (auto& [text, row] : sorted) rows.push_back(row);
  return rows;
}

}  // namespace

std::vector<record_row_t> record_rows(std::int32_t mode) { return mode == 0 ? roster_view() : group_view(); }

std::u16string record_label(const record_row_t& row)
{
  return row.inactive ? record_text(row.valet, 0) : name_text(row.valet);
}

std::u16string record_value_label(const record_row_t& row)
{
  if (row.kind != record_kind_t::unknown)
    return format_wide(u"%*d%*d%*d", kColumn, row.numbers[0], kColumn, row.numbers[1], kColumn, row.numbers[2]);
  const std::u16string text = ui_text(kUnknownText);
  const int length = static_cast<int>(text.size());
  // A text of 4 characters gets (24 - 4) / 2 + 3 = 13 blanks before it and 7 after, 24 in all.
  // Both widths stop at 0, because a negative width would mean left alignment to the format.
  const int left = std::max(0, (kField - length) / 2 + 3);
  const int right = std::max(0, kField - length - left);
  return format_wide(u"%*s%*s%*s", left, u"", length, text.c_str(), right, u"");
}

std::uint32_t record_colour(record_kind_t kind)
{
  switch (kind) {
    case record_kind_t::unknown:
      return kGrey;
    case record_kind_t::recorded:
      return kWhite;
    default:
      return kYellow;
  }
}

}  // namespace tobiro::camp
