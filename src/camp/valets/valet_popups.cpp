/*
 * Builds the youriki and youkon tables and opens them as pop-ups at fixed places in the window.
 * The make functions fill a popup_table_t line by line and lay it out last, once the lines are
 * complete. The part functions pass the finished table on to open_popup. Neither table writes to
 * the valet: pending changes come in as arguments and show as colours.
 */
#include "camp/valets/valet_popups.h"

#include <map>
#include <string>

#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/valet_growth.h"
#include "camp/viewers/description_basics.h"
#include "camp/viewers/valet_power_rows.h"
#include "foundation/format.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kYourikiTitle = 61;
constexpr std::int32_t kLevelLabel = 150;
constexpr std::int32_t kKindTitle = 156;
constexpr std::int32_t kFirstStat = 293;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kGrey = 0xFFA0A0A0u;
constexpr std::uint32_t kGain = 0xFF3F7FFFu;
constexpr std::uint32_t kLoss = 0xFFFF3F3Fu;

std::u16string level_text(std::int32_t kind, std::int32_t level)
{
  // The text id holds the kind in its second byte and the level in the lowest, so a level above
  // 255 would run into the kind.
  return name_text(info::youkon_passive_base | (kind << 8) | level, 1);
}

std::u16string kind_title(std::int32_t kind) { return format_checked(ui_text(kKindTitle), ui_text(kFirstStat + kind)); }

}  // namespace

std::unique_ptr<popup_table_t> make_youriki_table(const data::valet_t& valet, std::int32_t rank_change)
{
  auto table = std::make_unique<popup_table_t>();
  table->title_line(ui_text(kYourikiTitle));
  const std::int32_t id = valet.id, rank = data::valet_youriki_rank(id);
  const std::u16string grey = format_wide(u"[%02x%02x%02x]", 160, 160, 160);
  std::map<std::int32_t, std::u16string> gained;
  const std::int32_t new_rank = rank + rank_change;
  // A first pass at the changed rank collects the powers available there, with a colour tag that
  // formats to [3f7fff], the same colour as kGain. The second pass lists the powers up to the rank
  // limit and looks their level up in this map.
  if (rank_change != 0)
    for (const power_row_t& row :
         valet_power_rows(valet, data::valet_level_cap(), new_rank, format_wide(u"[%02x%02x%02x]", 63, 127, 255)))
      if (row.available && is_rank_entry(*row.entry)) gained[row.entry->high_level] = row.text;
  for (const power_row_t& row :
       valet_power_rows(valet, data::valet_level_cap(), data::valet_youriki_rank_limit(id), grey)) {
    if (!is_rank_entry(*row.entry)) continue;
    const std::int32_t level = row.entry->high_level;
    const std::int32_t needed = data::youriki_needed(level);
    popup_table_t::segment_t first = needed != 0 ? popup_table_t::number_segment(needed) : popup_table_t::segment_t{};
    std::u16string text = row.text;
    if (rank_change != 0) {
      if (const auto it = gained.find(level); it != gained.end())
        text = it->second;
      else if (new_rank < level)
        text = grey + text;
    }
    table->icon_line(std::move(first), text, kBlack);
  }
  table->layout();
  return table;
}

std::unique_ptr<popup_table_t> make_youkon_table(const data::valet_t& valet, std::int32_t kind,
                                                 const std::int32_t* changes, std::int32_t direction)
{
  auto table = std::make_unique<popup_table_t>();
  const std::u16string label = ui_text(kLevelLabel);
  // A null changes pointer means that nothing is pending. Otherwise it is indexed by kind, so it
  // must reach index 3.
  const auto change = [changes](std::int32_t k) { return changes ? changes[k] : 0; };
  if (kind >= 1 && kind <= 3) {
    table->title_line(kind_title(kind));
    const std::int32_t current = data::valet_youkon(valet.id, kind) + change(kind);
    // Without a configured limit this is 0, and the table has its title but no levels.
    const std::int32_t levels = data::bt_config_int_or(data::config_valet_youkon_limit, 0);
    // The colour searches below start after the title, so they can mark nothing but level lines.
    const std::size_t first = table->lines.size();
    for (std::int32_t level = 1; level <= levels; ++level)
      table->level_line(label, level, level_text(kind, level), level <= current ? kBlack : kGrey);
    // The mark is found by colour. With 20 held and a change of -5, levels 1 to 15 are black and
    // the first grey one, 16, becomes the loss. If no level is grey, nothing is marked.
    if (direction < 0) {
      for (std::size_t i = first; i < table->lines.size(); ++i)
        if (table->lines[i].colour == kGrey) {
          table->lines[i].colour = kLoss;
          break;
        }
    } else if (direction > 0) {
      // Searched from the bottom for the last black level: 10 held and a change of 5 mark level
      // 15.
      for (std::size_t i = table->lines.size(); i > first; --i)
        if (table->lines[i - 1].colour == kBlack) {
          table->lines[i - 1].colour = kGain;
          break;
        }
    }
  } else {
    for (std::int32_t k = 1; k <= 3; ++k) {
      const std::int32_t old = data::valet_youkon(valet.id, k), now = old + change(k);
      // Lost levels stay listed, so a loss counts up to the old value. With 10 held and a change
      // of -5, levels 1 to 5 are black and 6 to 10 take the loss colour; with +5, levels 11 to 15
      // take the gain colour.
      const std::int32_t count = change(k) < 0 ? old : now;
      if (count < 1) continue;
      // The gap between two kinds is made by stretching the last line of the kind before, by 8 for
      // a line height of 20.
      if (!table->lines.empty()) table->lines.back().height += table->line_height * 2 / 5;
      table->title_line(kind_title(k));
      for (std::int32_t level = 1; level <= count; ++level)
        table->level_line(label, level, level_text(k, level), level > old ? kGain : level > now ? kLoss : kBlack);
    }
  }
  table->layout();
  return table;
}

popup_owner_t valet_youriki_part(std::int32_t race, std::int32_t rank_change)
{
  const data::valet_t* valet = race != 0 ? data::find_valet_for_reading(race) : nullptr;
  if (!valet) return nullptr;
  // Worked out on the first call and reused by the later ones.
  static const POINT at = window_point(192.0f, 432.0000305175781f);
  return open_popup(make_youriki_table(*valet, rank_change), at.x, at.y);
}

popup_owner_t valet_youkon_part(const data::valet_t& valet, std::int32_t kind, const std::int32_t* changes,
                                std::int32_t direction)
{
  static const POINT at = window_point(192.0f, 360.0f);
  return open_popup(make_youkon_table(valet, kind, changes, direction), at.x, at.y);
}

}  // namespace tobiro::camp
