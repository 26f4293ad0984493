/*
 * Lays out the valet sheet in a balloon, showing present values next to those a proposed change of
 * level, rank or youkon would give. describe_valet picks the level to name and describe_valet_as
 * writes the blocks. Stats are computed from the live valet object, so a preview writes trial
 * youkon values into it, and a scope object puts the old ones back. Code added between such a
 * change and the end of its scope sees the trial values.
 */
#include "camp/viewers/valet_description.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/static_tables.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/unit_passive_queries.h"
#include "game_data/store/unit_passives.h"
#include "game_data/store/valet_growth.h"
#include "game_data/unit_stats.h"
#include "camp/camp_system.h"
#include "camp/io.h"
#include "camp/viewers/show_figure.h"
#include "camp/viewers/valet_power_rows.h"
#include "foundation/format.h"
#include "runtime/widget/font_text.h"
#include "script/script_variables.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kGridIcons = 0x2400002E;
constexpr float kUnderLine = 2.5f;

using passive_list_t = std::vector<const info::passiveinf_t*>;

// The passives the skills of the valet's master record grant at a level and
// rank, in table order; a unit without a record has only its own.
passive_list_t passives_at(std::int32_t unit, std::int32_t level, std::int32_t rank)
{
  passive_list_t out;
  if (!data::find_unitinf(unit)) {
    for (const info::passiveinf_t& p : data::passive_records_of(unit)) out.push_back(&p);
    return out;
  }
  for (const data::skill_reference_t& r : data::masterinf_skills_in_range(unit, level, rank))
    for (const info::passiveinf_t& p : data::passive_records_of(r.entry->skill_id)) out.push_back(&p);
  // Two skills may lead to the same passive. Sorting by address restores table order and also
  // brings duplicates together, which unique needs.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The four stats at a level and rank with the youkon values the valet holds
// now; the hit points count as at least 1.
std::array<std::int32_t, 4> stats_at(const info::unitinf_t& unit, std::int32_t level, std::int32_t rank)
{
  const data::stat_block_t base = data::stats_at_level(unit, level);
  const std::vector<data::skill_reference_t> partners = data::masterinf_skills_in_range(unit.id, level, rank);
  data::shared_passive_map_t slot;
  const data::stat_block_t total =
      data::passive_stat_bonus(data::cached_valet_object(slot, unit, partners, false), base);
  std::array<std::int32_t, 4> out{};
  // Fractions are cut off, so 57.9 becomes 57, while hit points of 0.4 are first raised to 1.
  for (std::size_t i = 0; i < 4; ++i) out[i] = std::int32_t(i == 0 ? std::max(total[i], 1.0) : total[i]);
  return out;
}

// Entry 0 is not part of the sum, and a null pointer counts as no change.
std::int32_t youkon_sum(const std::int32_t* changes) { return changes ? changes[1] + changes[2] + changes[3] : 0; }

// Binds the viewer and content for the drawing calls; it holds references only and must not
// outlive either.
class sheet_t {
 public:
  sheet_t(balloon_viewer_t& viewer, const content_handle_t& content) : viewer_(viewer), content_(content) {}
  void left(double x, std::int32_t line, const std::u16string& text)
  {
    viewer_.add_left_text(content_, x, line, text, false);
  }
  void right(double x, std::int32_t line, const std::u16string& text)
  {
    viewer_.add_right_text(content_, x, line, text, false);
  }
  void under_line(std::int32_t line, double x1, double x2)
  {
    viewer_.add_under_line(content_, line, kUnderLine, x1, x2);
  }

 private:
  balloon_viewer_t& viewer_;
  const content_handle_t& content_;
};

void resistance_grid(balloon_viewer_t& viewer, sheet_t& sheet, std::int32_t row, double x0,
                     const resistance_maps_t& now, const resistance_maps_t& then)
{
  viewer.icon_stack.push_back(widget::make_user_icon(kGridIcons));
  // Takes the icons off the stack however the function is left, so later texts in the balloon do
  // not pick them up.
  struct pop_t {
    balloon_viewer_t& v;
    ~pop_t() { v.icon_stack.pop_back(); }
  } pop{viewer};
  sheet.left(x0, row, kGreenTag + ui_text(208));
  const auto cell = [&](double x, const std::u16string& name, const std::map<std::int32_t, resistance_t>& m1,
                        const std::map<std::int32_t, resistance_t>& m2, std::int32_t key) {
    // A key missing from a map counts as a default resistance_t, so each column can be ranked on
    // both sides.
    const auto find = [key](const std::map<std::int32_t, resistance_t>& m) {
      const auto it = m.find(key);
      return it == m.end() ? resistance_t{} : it->second;
    };
    const resistance_rank_t r1 = resistance_rank(find(m1)), r2 = resistance_rank(find(m2));
    // The cell shows the later rank. A rise, such as 1 to 2, is drawn in the gain colour, while an
    // equal or lower rank keeps its own colour.
    const std::uint32_t colour = r1.rank < r2.rank ? 0xFF6AB5FFu : r2.colour;
    sheet.left(x, row, kGreenTag + name);
    sheet.left(x + 2.05, row, format_wide(u"[%06x]%s", colour & 0xFFFFFFu, ui_text(r2.text).c_str()));
  };
  double x = x0 + 0.25;
  for (const info::conditioninf_t& condition : data::condition_table().records()) {
    if (!(condition.flags3 & 0x01)) continue;
    // The column advances before the name is checked, so a condition without a short name leaves a
    // gap. Starting from x0 = 18, the first column stands at 23.5.
    x += 5.25;
    if (has_text_element(1, condition.id, 2))
      cell(x, name_text(condition.id, 2), now.conditions, then.conditions, condition.id);
  }
  x += 1.05;
  for (std::int32_t element = 0; element < 3; ++element) {
    x += 5.25;
    cell(x, element_name(element), now.elements, then.elements, element);
  }
}

std::u16string change_tag(bool shown, bool better) { return !shown ? u"" : better ? kBlueTag : kRedTag; }

}  // namespace

std::vector<std::weak_ptr<bool>>& valet_description_switches()
{
  static std::vector<std::weak_ptr<bool>> switches;
  return switches;
}

// Factors do not add up: 0.3 and 0.5 for one target give a best of 0.5. Gains and losses are kept
// apart, so a loss does not lower the best.
resistance_maps_t gather_resistances(const std::vector<const info::passiveinf_t*>& passives)
{
  resistance_maps_t out;
  for (const info::passiveinf_t* p : passives) {
    if (p->kind != info::passive_resists && p->kind != info::passive_element_ward) continue;
    resistance_t& r = (p->kind == info::passive_resists ? out.conditions : out.elements)[p->target1];
    if (p->factor > 0.0f) r.best = std::max(r.best, p->factor);
    if (p->factor < 0.0f) r.worst = std::min(r.worst, p->factor);
  }
  return out;
}

resistance_rank_t resistance_rank(const resistance_t& r)
{
  const float best = r.best * 100.0f, worst = r.worst * 100.0f;
  const auto a = std::int32_t(best + 0.5f), w = std::int32_t(0.5f - worst);
  if (a >= 100) return {3, 0xFF000000u, 259};
  if (a >= 80) return {2, 0xFF0000F0u, 260};
  if (a >= 1) return {1, 0xFF0090F0u, 261};
  if (w >= 80) return {-2, 0xFFF09000u, 263};
  if (w >= 1) return {-1, 0xFFF00000u, 262};
  return {0, 0xFFA0A0A0u, 264};
}

// Copies the youkon values on entry and writes them back on leaving the scope, so the valet must
// outlive this object.
youkon_preview_t::youkon_preview_t(data::valet_t& valet) : valet_(valet), saved_(valet.youkon) {}

youkon_preview_t::~youkon_preview_t() { valet_.youkon = saved_; }

valet_description_t describe_valet(balloon_viewer_t& viewer, const valet_description_args_t& args)
{
  // The argument -2 asks for the full sheet with the valet's own level in the first row.
  if (viewer.system->io->in_battle()) return describe_valet_as(viewer, -2, args);
  auto& switches = valet_description_switches();
  while (!switches.empty() && switches.back().expired()) switches.pop_back();
  // The most recently added switch still alive decides, and with none the ordinary sheet is used.
  const std::shared_ptr<bool> on = switches.empty() ? nullptr : switches.back().lock();
  if (!on || !*on) return describe_valet_as(viewer, -2, args);
  // A build-up raises only the best experience. While levels are sold the
  // sheet names the level the valet stands at, and counts the rest (its
  // best level, stats and the level a purchase leads to) from that best.
  data::valet_t* valet = data::find_valet(args.valet);
  if (!valet) return describe_valet_as(viewer, -2, args);
  // The sheet only looks: the level state goes back exactly as it was.
  const data::level_state stood = valet->level_state;
  valet_description_t out;
  {
    const data::best_exp_scope_t at_best(args.valet, false);
    out = describe_valet_as(viewer, stood.level, args);
  }
  // The inner block has ended the experience scope by now, so this assignment has the last word on
  // the level state.
  valet->level_state = stood;
  return out;
}

// A level argument of -1 selects the compact sheet; a positive one is printed as the level in the
// first row, and other values leave the valet's own level there. An unknown valet gives an empty
// result without opening any content.
valet_description_t describe_valet_as(balloon_viewer_t& viewer, std::int32_t level_argument,
                                      const valet_description_args_t& args)
{
  valet_description_t out;
  data::valet_t* valet = data::find_valet(args.valet);
  // The caller has to keep the returned token, because the figure lives no longer than its
  // holders.
  if (valet && args.with_figure) out.figure = show_figure(*viewer.system, args.valet);
  if (!valet) return out;
  out.content = viewer.open_content();
  sheet_t sheet(viewer, out.content);
  const bool compact = level_argument == -1;
  const std::int32_t row = compact ? 18 : 17;
  const double x0 = compact ? 2.0 : 18.0;
  const std::int32_t id = valet->id;
  const info::unitinf_t* unit = data::find_unitinf(id);
  const std::int32_t level = valet->level_state.level;
  const std::int32_t rank = data::valet_youriki_rank(id);
  const std::int32_t new_level = args.level_change_on ? level + args.level_change : level;
  // Level and rank changes count only while their flags are on; otherwise the later value equals
  // the present one and the two passive lists agree.
  const std::int32_t new_rank = args.rank_change_on ? rank + args.rank_delta : rank;

  sheet.left(0.0, 1, name_text(id));
  if (args.shortcut)
    if (const std::optional<std::u16string> keys = shortcut_key_text(*args.shortcut))
      viewer.add_left_text(out.content, 30.0, 1, *keys, true);

  const passive_list_t now = passives_at(id, level, rank), then = passives_at(id, new_level, new_rank);
  resistance_grid(viewer, sheet, row, x0, gather_resistances(now), gather_resistances(then));

  std::u16string traits;
  for (const info::passiveinf_t* p : now)
    if (p->kind == info::passive_trait_text) traits += u" " + ui_text(p->target1);
  if (!traits.empty()) sheet.right(89.0, 17, traits);

  // Youkon.
  sheet.left(75.0, 1, ui_text(150));
  sheet.left(77.0, 1, kGreenTag + ui_text(149));
  const std::int32_t sum = youkon_sum(args.youkon_changes);
  std::int32_t total = args.youkon_hidden ? 0 : data::valet_youkon(id, 4);
  // A valet with 30 and changes of 2 and 1 shows 33. When the youkon is hidden, the count starts
  // from 0.
  if (args.youkon_changes) total += sum;
  std::u16string tag;
  if (!args.youkon_hidden && args.youkon_changes) {
    // The colour follows the latest step before the total: a sum of 3 with an amount of -1 is red.
    // The sign of the sum decides only when the amount is 0.
    if (sum != 0)
      tag = change_tag(true, args.youkon_amount > 0 || (args.youkon_amount == 0 && sum > 0));
    else if (args.youkon_amount != 0)
      tag = change_tag(true, args.youkon_amount > 0);
  }
  sheet.right(
      89.0, 1,
      format_wide(u"%s%d[] / %2d", tag.c_str(), total, data::bt_config_int_or(data::config_valet_youkon_limit, 50)));
  if (args.highlight == 2) sheet.under_line(1, 75.0, 89.0);

  // Youriki.
  const std::int32_t next =
      data::youriki_needed(std::min(rank + 1, data::bt_config_int_or(data::config_youriki_rank_cap, 0)));
  // The delta is subtracted from what the valet has, so a negative one is the gain: 120 with a
  // delta of -30 shows 150 in blue.
  const std::int32_t delta = args.rank_change_on ? args.youriki_delta : 0;
  sheet.left(57.0, 1, kGreenTag + ui_text(163));
  sheet.right(66.9, 1,
              format_wide(u"%s%d[] /", change_tag(delta != 0, delta < 0).c_str(), data::valet_youriki(id) - delta));
  sheet.right(71.0, 1, format_wide(u"%I32i%s", next, u""));
  if (args.highlight == 3) sheet.under_line(1, 57.0, 71.0);

  // Levels.
  sheet.left(2.0, 5, kGreenTag + ui_text(201));
  sheet.right(15.0, 5, format_wide(u"%I32i%s", level_argument > 0 ? level_argument : level, u""));
  std::int32_t block = 5;
  // The full sheet adds a second level row and moves the rows below it, and the underline, four
  // units down through block.
  if (!compact) {
    sheet.left(4.0, 9, kGreenTag + ui_text(202));
    sheet.right(15.0, 9, format_wide(u"%I32i%s", level, u""));
    block = 9;
  }
  // A proposed level takes the place of the remaining experience, so the two are not shown
  // together.
  if (args.level_change_on && args.level_change != 0) {
    const std::u16string t = args.level_change < 0 ? kRedTag : kBlueTag;
    sheet.left(3.0, block + 4, t + ui_text(4));
    sheet.right(15.0, block + 4, t + format_wide(u"%I32i%s", new_level, u""));
  } else {
    sheet.left(2.0, block + 4, kGreenTag + ui_text(203));
    const info::difficultyinf_t& difficulty = data::find_difficultyinf(GetScriptVariable("Difficulty"));
    const std::int32_t needed = (difficulty.flags & 0x40) ? 0 : data::valet_remain_exp(id);
    sheet.right(15.0, block + 8, format_wide(u"%d", needed));
  }
  if (args.highlight == 1) sheet.under_line(block, 2.0, 15.0);

  // Stats.
  if (unit) {
    const bool numbers = viewer.system->io->menu_enabled();
    std::array<std::int32_t, 4> current{};
    {
      // This scope ends before the preview starts, so clearing hidden youkon affects only the
      // current values.
      youkon_preview_t keep(*valet);
      if (args.youkon_hidden) valet->youkon = {};
      current = stats_at(*unit, level, rank);
    }
    const bool preview = numbers && (new_level != level || args.youkon_changes != nullptr || new_rank != rank);
    std::array<std::int32_t, 4> after{};
    std::array<std::optional<bool>, 4> better{};
    if (preview) {
      youkon_preview_t keep(*valet);
      // A sum other than 0 also proves that youkon_changes is not null, which the indexing below
      // relies on.
      const bool distributed = sum != 0;
      if (distributed)
        for (std::size_t k = 0; k < 4; ++k) valet->youkon[k] += args.youkon_changes[k];
      after = stats_at(*unit, new_level, new_rank);
      // Taking back the latest step shows what that step did to each stat. If it raises one from
      // 41 to 43, the stat is marked better even when the current value is 45.
      if (distributed && args.youkon_slot >= 1 && args.youkon_slot <= 3) {
        valet->youkon[std::size_t(args.youkon_slot)] -= args.youkon_amount;
        const std::array<std::int32_t, 4> before_step = stats_at(*unit, new_level, new_rank);
        for (std::size_t i = 0; i < 4; ++i)
          if (before_step[i] != after[i]) better[i] = before_step[i] < after[i];
      }
    }
    for (std::size_t i = 0; i < 4; ++i) {
      const std::int32_t line = 4 * std::int32_t(i) + 1;
      sheet.left(18.0, line, kGreenTag + ui_text(204 + std::int32_t(i)));
      sheet.right(27.0, line, numbers ? format_wide(u"%I32i%s", current[i], u"") : ui_text(17));
      if (!preview) continue;
      // Stats the latest step did not touch are judged against the current value, and equal ones
      // stay without a colour.
      if (!better[i] && after[i] != current[i]) better[i] = after[i] > current[i];
      const std::u16string t = better[i] ? change_tag(true, *better[i]) : std::u16string();
      sheet.left(27.5, line, t + ui_text(4));
      sheet.right(34.0, line, t + format_wide(u"%I32i%s", after[i], u""));
    }
  }

  // Powers.
  std::int32_t n = 0;
  for (const power_row_t& r : valet_power_rows(*valet, new_level, new_rank, kBlueTag)) {
    if (is_rank_entry(*r.entry)) {
      sheet.left(69.5, 4 * r.entry->high_level + 1, r.text);
      continue;
    }
    if (n == 0)
      sheet.left(35.5, 5, r.text);
    else
      sheet.left(35.5 + 17.0 * ((n - 1) % 2), 9 + 4 * ((n - 1) / 2), r.text);
    ++n;
  }
  return out;
}

}  // namespace tobiro::camp
