/*
 * Draws the level block and two character panels, replacing a block's widgets as a whole whenever
 * it changes. Previews and underlines are lent out as tokens: compare and remark return shared
 * objects while the panels keep weak pointers, so letting go of a token withdraws its effect. The
 * newest live token of a panel decides what build_panel draws. A lost or replaced preview is
 * noticed in advance, whereas an underline triggers the rebuild from its own destructor. The
 * viewer has to be owned by a shared_ptr, because rebuild and remark obtain it through
 * weak_from_this.
 */
#include "camp/viewers/status_viewer.h"

#include <algorithm>
#include <cmath>

#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/static_tables.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/facilitator.h"
#include "foundation/format.h"
#include "foundation/numeric_helpers.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/image_tables.h"
#include "runtime/widget/line_segment.h"
#include "script/script_variables.h"
#include "shell/main_window.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kIcons = 1013;
constexpr std::int32_t kLevelLabel = 288;
constexpr std::int32_t kBestLabel = 202;
constexpr std::int32_t kNeededFormat = 290;
constexpr std::int32_t kNameFormat = 287;
constexpr std::int32_t kFirstStat = 293;
constexpr std::int32_t kArrow = 4;
constexpr std::int32_t kHiddenValue = 17;
constexpr std::int32_t kEmptySlotFormat = 108;
constexpr std::uint32_t kGain = 0xFF6AB5FFu;
constexpr std::uint32_t kLoss = 0xFFFF796Au;
constexpr std::uint32_t kRemarkColour = 0xFF6E69F1u;
constexpr std::uint32_t kGreyIcons = 0x00000800u;
constexpr float kPanelWidth = 246.0f;

// compare increments before use, so serials start at 1 and a panel's initial shown_serial of 0
// matches no preview.
std::int32_t& equipment_serial()
{
  static std::int32_t serial = 0;
  return serial;
}

// An unknown image gives glyph 0.
std::int32_t image_glyph(std::int32_t id)
{
  const imageinf_t* image = find_image(id);
  return image ? image->glyph : 0;
}

// The weapon slot shows the first kind of weapon the unit can wear.
std::int32_t slot_image(std::int32_t unit, std::int32_t slot)
{
  if (slot == 1) return info::kRace30;
  if (slot == 2) return info::kRace40;
  const info::unitinf_t* record = data::find_unitinf(unit);
  if (!record) return 0;
  // The lowest set bit wins: a value_word of 0b01100 gives kRaceFirstBasic + 2.
  for (std::int32_t bit = 0; bit < 5; ++bit)
    if (record->value_word & (1 << bit)) return info::kRaceFirstBasic + bit;
  return 0;
}

// Slot 3 stands for no slot: no item, one that is not individual, or one without a record.
std::int32_t slot_of(const io_t::item_t* item)
{
  if (!item || !item->individual() || !item->record) return 3;
  return info::equipment_slot_of_type(item->record->type);
}

// Afterwards the list is empty or its back is alive, which is why callers lock back() without a
// test. An expired entry beneath a live one stays until it reaches the back.
template <class T>
void drop_expired_back(T& list)
{
  while (!list.empty() && list.back().expired()) list.pop_back();
}

}  // namespace

// Both units get an entry even when nothing is worn, since set_item and unequip only change
// entries that exist. Entries start in mode 0, which compare skips, and their item pointers lead
// into the inventory itself.
status_viewer_t::change_list_t::change_list_t(const io_t::item_t* item) : slot(slot_of(item))
{
  const data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
  for (const std::int32_t unit : {10, 20}) {
    entry_t entry{unit, nullptr, 0, 0};
    if (slot != 3) {
      const std::size_t at = inventory.find_equipped(unit, slot);
      if (at != inventory.end()) entry.item = &inventory.items[at];
    }
    entries[unit] = entry;
  }
}

// An unknown unit, a null item or an item that is not individual leaves the entry as it was.
void status_viewer_t::change_list_t::set_item(std::int32_t unit, const io_t::item_t* item, std::int32_t value)
{
  const auto it = entries.find(unit);
  if (it == entries.end() || !item || !item->individual()) return;
  it->second.item = item;
  it->second.value = value;
  it->second.mode = 1;
}

// With no item in the entry there is nothing to take off, and the mode stays unchanged.
void status_viewer_t::change_list_t::unequip(std::int32_t unit)
{
  const auto it = entries.find(unit);
  if (it == entries.end() || !it->second.item) return;
  it->second.value = 0;
  it->second.mode = -1;
}

// The value 0 means that compare passes no gain or loss colour for these changes.
void status_viewer_t::change_list_t::set_item_for(std::pair<bool, bool> flags, const io_t::item_t* item)
{
  if (flags.first) set_item(10, item, 0);
  if (flags.second) set_item(20, item, 0);
}

// The plain panel is 19.6 rows of 20, so 392 - 2 + 127 puts the edge at 517; the taller one has
// 21.1 rows and ends at 547.
float status_viewer_t::bottom_edge()
{
  const bool taller = data::get_integer_value(data::player_passive_entry) != 0 &&
                      data::get_integer_value(data::player_passive_owner_entry) != 0;
  const float e = taller ? 1.5f : 0.0f;
  return round_half_even((e + 10.6f + 9.0f) * kStatusRowHeight - 2.0f + kStatusTop);
}

status_viewer_t::status_viewer_t(const std::shared_ptr<status_viewer_t>& self, system_t& system)
    : base_status_viewer_t(self, system, kStatusLeft, kStatusTop, kStatusRight, bottom_edge()),
      valet_entries(system.io ? system.io->valet_entries() : std::vector<io_t::valet_entry_t>{}),
      icons(widget::make_user_icon(kIcons))
{
  // compare relies on this pairing: index 0 is unit 10 and index 1 is unit 20.
  panels[0].unit = 10;
  panels[1].unit = 20;
  equipment_serial() = 0;
  system.advancers.add(self);
}

status_viewer_t::~status_viewer_t() = default;

// The panels' weak pointers to this token have already expired here, so the rebuild draws without
// it. Holding the viewer weakly lets a token outlive the panel.
status_viewer_t::remarkable_t::~remarkable_t()
{
  if (const std::shared_ptr<status_viewer_t> v = viewer.lock()) v->rebuild();
}

void status_viewer_t::rebuild()
{
  // The viewer is registered once, at its first rebuild, and is not told of player switches
  // through this list before that.
  if (first_rebuild_) {
    first_rebuild_ = false;
    system->switch_listeners.push_back(std::static_pointer_cast<status_viewer_t>(weak_from_this().lock()));
  }
  // The previous widgets stay alive until the function ends, by which time their replacements
  // exist.
  std::vector<std::shared_ptr<void>> old = std::move(level_widgets_);
  level_widgets_.clear();
  build_level_block();
  rebuild_panels();
}

void status_viewer_t::build_level_block()
{
  const std::int32_t difficulty = GetScriptVariable("Difficulty");
  const info::difficultyinf_t& record = data::find_difficultyinf(difficulty);
  const data::level_info_t level = system->io->player_level_info();
  const float y0 = round_half_even(0.0f * kStatusRowHeight + 6.8f);
  add_label_string(level_widgets_, 0.0f, y0, ui_text(kLevelLabel), -1);
  add_label_string(level_widgets_, round_half_even(93.5f), y0, format_wide(u"%d", level.level), 1);
  if (difficulty != 0) {
    const std::u16string name(battle::bt_text_view(10, static_cast<std::uint32_t>(record.level)));
    if (!name.empty()) add_label_string(level_widgets_, kPanelWidth, y0, name, 1);
  }
  const float y1 = y0 + kStatusRowHeight;
  // A best level of 0 counts as none. Level 10 with a best of 12 differs, and then the row below
  // appears even if flag 0x08 is set, provided hide_battle is on.
  const bool best_differs = level.best_level != 0 && level.best_level != level.level;
  if (system->facilitator && system->facilitator->hide_battle && (!(record.flags & 0x08) || best_differs)) {
    add_label_string(level_widgets_, 17.0f, y1, ui_text(kBestLabel), -1);
    add_label_string(level_widgets_, round_half_even(93.5f), y1, format_wide(u"%d", level.best_level), 1);
  }
  // Under flag 0x40 the needed amount is shown as 0, whatever the level information says.
  const std::int32_t needed = (record.flags & 0x40) ? 0 : level.needed;
  add_label_string(level_widgets_, kPanelWidth, y1, format_checked(ui_text(kNeededFormat), needed), 1);
}

void status_viewer_t::rebuild_panels()
{
  // This has to be set before the loop, because build_panel places each block according to
  // shown_player.
  shown_player = data::integer_section_get().empty() ? 0 : data::get_integer_value(data::current_player_entry);
  for (panel_t& panel : panels) build_panel(panel);
}

void status_viewer_t::build_panel(panel_t& panel)
{
  std::vector<std::shared_ptr<void>> old = std::move(panel.widgets);
  panel.widgets.clear();
  std::shared_ptr<equipment_t> shown;
  // Expired previews are popped until a live one is locked; the shared pointer then keeps its
  // status valid while the panel is built.
  while (!panel.compared.empty() && !shown) {
    shown = panel.compared.back().lock();
    if (!shown) panel.compared.pop_back();
  }
  if (shown) panel.shown_serial = shown->serial;
  drop_expired_back(panel.remarks);
  // Stat rows run from 0 to 3, so 4 underlines nothing.
  panel.remark_row = 4;
  if (!panel.remarks.empty()) panel.remark_row = panel.remarks.back().lock()->row;
  panel.show_numbers = system->io->menu_enabled();
  panel.x = 0.0f;
  // The current player's block stands on top, the other below; a current
  // player without a block of its own leaves the first block on top, so
  // that the two never overlap.
  const bool has_block =
      std::any_of(panels.begin(), panels.end(), [this](const panel_t& p) { return p.unit == shown_player; });
  const bool on_top = has_block ? panel.unit == shown_player : &panel == &panels.front();
  // The upper block starts at 2 * 20 + 6.8 + 10, rounded to 57, and the lower one at 11 * 20 + 6.8
  // + 10, rounded to 237.
  const float k = on_top ? 2.0f : 11.0f;
  panel.y = round_half_even(k * kStatusRowHeight + 6.8f + kStatusRowHeight * 0.5f);

  // Without a preview the status is computed afresh for what the unit wears now.
  const io_t::status_t status = shown ? shown->status : system->io->unit_status(panel.unit, nullptr, false, 0);
  // The unit number goes into the low 20 bits of an image id: unit 10 gives 0x2110000A.
  const std::int32_t face = image_glyph((panel.unit & 0xFFFFF) | 0x21100000);
  auto name = add_label_string(panel.widgets, 0.0f, panel.y,
                               format_checked(ui_text(kNameFormat), face, name_text(panel.unit)), -1);
  name->format_flags |= kGreyIcons;
  name->user_icons = icons;
  panel.y += kStatusRowHeight + round_half_even(kStatusRowHeight * 0.1f);

  const main_window::game_area_t& area = main_window::game_area;
  // The underline's coordinates are shifted by the game area's origin in unscaled units: a left
  // edge of 160 at scale 2 gives 80.
  const float offset_x = float(area.rect.left / area.scale), offset_y = float(area.rect.top / area.scale);
  for (std::size_t i = 0; i < 4; ++i) {
    add_label_string(panel.widgets, 0.0f, panel.y, ui_text(kFirstStat + std::int32_t(i)), -1);
    const std::int32_t value = status.stats[i], change = status.change[i];
    if (change != 0 && panel.show_numbers) {
      const std::uint32_t colour = change > 0 ? kGain : kLoss;
      add_label_string(panel.widgets, 119.0f, panel.y, format_wide(u"[%06x]%s", colour, ui_text(kArrow).c_str()), 1);
      // The second number is the result and not the difference: a value of 100 with a change of -5
      // shows 95 in the loss colour.
      add_label_string(panel.widgets, 170.0f, panel.y, format_wide(u"[%06x]%d", colour, value + change), 1);
    }
    add_label_string(panel.widgets, 94.0f, panel.y,
                     panel.show_numbers ? format_wide(u"%d", value) : ui_text(kHiddenValue), 1);
    if (panel.remark_row == std::int32_t(i)) {
      const float y = round_half_even(panel.y - offset_y + 8.5f);
      auto line = std::make_shared<widget::line_segment_t>(D3DXVECTOR2{round_half_even(0.0f - offset_x), y},
                                                           D3DXVECTOR2{round_half_even(kPanelWidth - offset_x), y},
                                                           kRemarkColour, float(1.75 * area.scale), 1.0);
      root->add(line);
      panel.widgets.push_back(std::move(line));
    }
    panel.y += kStatusRowHeight;
  }
  panel.y += round_half_even(kStatusRowHeight * 0.25f);

  // The order must match the slot numbers, since the index s also chooses the picture for an empty
  // slot.
  const std::u16string* equipment[3] = {&status.weapon, &status.protection, &status.accessory};
  for (std::int32_t s = 0; s < 3; ++s) {
    const std::u16string text = equipment[s]->empty()
                                    ? format_checked(ui_text(kEmptySlotFormat), image_glyph(slot_image(panel.unit, s)))
                                    : *equipment[s];
    auto line = add_label_string(panel.widgets, 0.0f, panel.y, text, -1);
    line->format_flags |= kGreyIcons;
    line->user_icons = icons;
    panel.y += kStatusRowHeight;
  }
}

// One token serves both panels. The newest live remark is the one drawn, and an older one shows
// again once the newer is released. A row outside 0 to 3 draws no line.
std::shared_ptr<status_viewer_t::remarkable_t> status_viewer_t::remark(std::int32_t row)
{
  auto token = std::make_shared<remarkable_t>(std::static_pointer_cast<status_viewer_t>(weak_from_this().lock()), row);
  for (panel_t& panel : panels) {
    drop_expired_back(panel.remarks);
    panel.remarks.push_back(token);
  }
  rebuild_panels();
  return token;
}

// Returns one handle for all previews made here, so releasing it ends them together. Entries for
// other units or with other modes, 0 among them, make no preview.
status_viewer_t::tokens_t status_viewer_t::compare(const change_list_t& changes)
{
  auto tokens = std::make_shared<std::vector<std::shared_ptr<const void>>>();
  for (const auto& [unit, entry] : changes.entries) {
    if ((unit != 10 && unit != 20) || (entry.mode != -1 && entry.mode != 1 && entry.mode != 2)) continue;
    const bool equip = entry.mode != -1;
    const std::int32_t value = entry.mode == 2 ? 0 : entry.value;
    // A value of 3 gives the gain colour, -1 the loss colour and 0 no colour; mode 2 has already
    // forced the value to 0.
    const std::uint32_t colour = value >= 1 ? kGain : value < 0 ? kLoss : 0u;
    auto token = std::make_shared<equipment_t>();
    token->serial = ++equipment_serial();
    token->status = system->io->unit_status(unit, entry.item, equip, colour);
    panel_t& panel = panels[unit == 10 ? 0 : 1];
    while (!panel.compared.empty() && panel.compared.front().expired()) panel.compared.pop_front();
    drop_expired_back(panel.compared);
    panel.compared.push_back(token);
    tokens->push_back(std::move(token));
  }
  rebuild_panels();
  return tokens;
}

void status_viewer_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  bool changed = false;
  for (panel_t& panel : panels) {
    // Read before the sweep, so that losing the last preview counts as a change and brings the
    // current values back.
    const bool had = !panel.compared.empty();
    drop_expired_back(panel.compared);
    if (panel.compared.empty()) {
      changed |= had;
    } else {
      // The drawn preview may have gone while an older one lives on: if 7 was drawn and 5 is now
      // at the back, the panel is rebuilt.
      changed |= panel.compared.back().lock()->serial != panel.shown_serial;
    }
  }
  if (changed) rebuild_panels();
}

}  // namespace tobiro::camp
