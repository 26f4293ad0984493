/*
 * Lets the player shift a valet's youkon between pending steps in a grid and writes the result
 * only from the confirmation's callback. Wheel and edge inputs go through filter_input, decided
 * cells through on_decide and choose; both step the shared plan, then call refresh to bring
 * labels, total and cell colours in line with it. describe previews on a copy, so moving the
 * cursor never changes the plan. Each cell that can be decided carries its kind and row packed
 * into one integer.
 */
#include "camp/valets/distribute_menu.h"

#include <array>

#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"
#include "game_data/interface/msgbox.h"
#include "camp/camp_effects.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/row_colours.h"
#include "camp/viewers/money_viewers.h"
#include "camp/valets/valet_change_confirm.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_popups.h"
#include "foundation/format.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kFontSize = 25;
constexpr float kColumnWidth = 30.0f;
constexpr std::int32_t kLayoutColumns = 9;
constexpr std::int32_t kCells = 3;  // the label, the increase and the decrease group
constexpr std::uint32_t kCyan = 0xFF00FFFFu;
constexpr std::int32_t kFirstKindLabel = 205;
constexpr std::int32_t kIncreaseLabel = 9;
constexpr std::int32_t kDecreaseLabel = 12;
constexpr std::int32_t kApplyLabel = 57;
constexpr std::int32_t kBackLabel = 43;
constexpr std::int32_t kTotalRow = 3;
constexpr std::int32_t kApplyQuestion = 152;
constexpr std::int32_t kNoMoney = 114;

// Packs kind and row into one positive number. The row, -1 to 2, is stored as 0 to 3 and so never
// spills into the kind: increase on row 2 gives 2 * 8 + 3 = 19, which unpacks to 19 / 8 = 2 and 19
// % 8 - 1 = 2. Kinds start at 1, which leaves 0 free to mean a cell without a datum.
std::int32_t encode(std::int32_t kind, std::int32_t row) { return kind * 8 + row + 1; }
std::int32_t kind_of(std::int32_t datum) { return datum / 8; }
std::int32_t row_of(std::int32_t datum) { return datum % 8 - 1; }

}  // namespace

distribute_menu_t::distribute_menu_t(const std::shared_ptr<distribute_menu_t>& self, system_t& system,
                                     const lineage_t& parent_lineage, std::int32_t valet, position_t position_)
    : menu_node_t(self, system, parent_lineage), plan(valet), position(position_)
{
  build();
}

void distribute_menu_t::build()
{
  // The row count is 6: three kinds, the total, apply and back.
  std::shared_ptr<widget::menu::menu_t> made =
      open_menu(kFontSize, position, kTotalRow + 3, kColumnWidth * kLayoutColumns, 0,
                [this](widget::menu::menu_t& grid, store_t&) {
                  grid.set_header(name_text(plan.valet), kCyan);
                  // The kind rows and the total start empty and without a datum; refresh writes
                  // their text once the menu exists.
                  for (std::int32_t row = 0; row < 3; ++row) grid.add_item(u"", {}, kWhite, 0);
                  grid.add_item(u"", {}, kCyan, 0);
                  grid.add_item(ui_text(kApplyLabel), any::CAny::FromInt(encode(apply, -1)), kYellow, 0);
                  grid.add_item(ui_text(kBackLabel), any::CAny::FromInt(encode(back, -1)), kWhite, 0);
                  grid.list().SetColumnNum(kCells);
                  const std::int32_t cells[] = {increase, decrease};
                  for (std::int32_t c = 0; c < 2; ++c) {
                    // Cells are added to the current column, so it is switched before each group
                    // and set back to the labels afterwards.
                    grid.list().SetCurrentColumn(c + 1);
                    for (std::int32_t row = 0; row < 3; ++row)
                      grid.add_item(ui_text(c == 0 ? kIncreaseLabel : kDecreaseLabel),
                                    any::CAny::FromInt(encode(cells[c], row)), kWhite, menu2::kTextCentre);
                  }
                  grid.list().SetCurrentColumn(0);
                  // Three layout columns to a cell: the cursor covers a whole group.
                  grid.on_layout = [](menu2::CMenu2& list) {
                    // Rounding down keeps three cells within the list: a width of 200 gives cells
                    // of 66.
                    const menu2::SFloat2 size = list.GetSize();
                    list.SetCellSize({std::floor(size.x / kCells), list.cell_size.y});
                  };
                  // The callback holds a bare this, so the grid must not pass input on after this
                  // node is gone.
                  grid.on_input = [this](const inputter::state_t&, menu2::CMenu2& list, menu2::Input_ID& id, bool&,
                                         bool&) { return filter_input(list, id); };
                });
  if (made) refresh();
}

void distribute_menu_t::on_menu_made(widget::menu::menu_t& grid)
{
  // The labels of rows 0 to 2 cannot be decided, so a cursor found there moves to the increase
  // cell beside it. The rows below have nothing but column 0 and keep the cursor.
  const menu2::Cell cursor = grid.list().GetCursor();
  if (cursor.column == 0 && cursor.row < 3) grid.list().UpdateCursor(1, cursor.row, false);
}

std::int32_t distribute_menu_t::error_of(std::int32_t kind, std::int32_t row) const
{
  // An increase is refused for the plan as a whole, a decrease for its own row. Apply and back
  // pass here; the money for apply is checked in choose.
  if (kind == increase) return plan.increase_error();
  if (kind == decrease) return plan.decrease_error(row);
  return youkon_distribution_t::allowed;
}

void distribute_menu_t::refresh()
{
  if (!menu) return;
  menu2::CMenu2& list = menu->list();
  for (std::int32_t row = 0; row < 3; ++row) {
    // deltas is indexed by kind from 1, so row 0 reads deltas[1].
    const std::size_t kind = static_cast<std::size_t>(row + 1);
    if (menu2::CMenu2Item* label = list.GetItem({0, row})) {
      // The label shows the stored value plus the pending change: 40 stored with 5 pending reads
      // 45.
      label->text = menu->separator() + ui_text(kFirstKindLabel + row) +
                    format_wide(u"  %d  ", data::valet_youkon(plan.valet, row + 1) + plan.deltas[kind]);
      ++label->revision;
    }
    for (std::int32_t c = 1; c <= 2; ++c)
      if (menu2::CMenu2Item* cell = list.GetItem({c, row})) {
        // Grey is only a colour: the cell keeps its datum, and deciding it leads to the notice in
        // choose.
        cell->SetColor(error_of(c == 1 ? increase : decrease, row) == youkon_distribution_t::allowed ? kWhite : kGrey);
        ++cell->revision;
      }
  }
  if (menu2::CMenu2Item* total = list.GetItem({0, kTotalRow})) {
    total->text = menu->separator() + format_wide(u"%d / %d", plan.total(), youkon_distribution_t::limit());
    ++total->revision;
  }
}

// Turns wheel and edge inputs on the three kind rows into steps of the plan. Returning false
// leaves the input as it came, which is what happens on the rows below and for other inputs.
bool distribute_menu_t::filter_input(menu2::CMenu2& list, menu2::Input_ID& id)
{
  using menu2::Input_ID;
  const menu2::Cell cursor = list.GetCursor();
  if (cursor.row < 0 || cursor.row > 2) return false;
  std::int32_t direction = 0;
  bool to_the_end = false;
  switch (id) {
    case Input_ID::WheelUp:
      direction = 1;
      break;
    case Input_ID::WheelDown:
      direction = -1;
      break;
    case Input_ID::Top:
    case Input_ID::LeftEnd:
      direction = 1;
      to_the_end = true;
      break;
    case Input_ID::Bottom:
    case Input_ID::RightEnd:
      direction = -1;
      to_the_end = true;
      break;
    default:
      return false;
  }
  bool stepped = false;
  // An edge input repeats the step until the plan refuses it, so with three steps left it takes
  // all three where the wheel takes one. The loop ends only because step returns false at its
  // limit.
  while (plan.step(cursor.row, direction)) {
    stepped = true;
    if (!to_the_end) break;
  }
  // With no step possible, a wheel input is swallowed so the cursor stays on its row, while an
  // edge input is left for the list to handle.
  if (!stepped) {
    if (!to_the_end) id = Input_ID::None;
    return !to_the_end;
  }
  refresh();
  ui_sound::play(u"se004");
  // The cursor follows the direction: column 1 after increases, column 2 after decreases.
  if (to_the_end) list.UpdateCursor(direction > 0 ? 1 : 2, cursor.row, true);
  notify_owner();
  return true;
}

void distribute_menu_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  const bool integer = payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
  const std::int32_t datum = integer ? payload.AsInt() : 0;
  // The label and total cells have no datum and end here with the refusal sound.
  if (datum <= 0) {
    ui_sound::play(u"se003");
    return;
  }
  choose(kind_of(datum), row_of(datum), false);
}

void distribute_menu_t::choose(std::int32_t kind, std::int32_t row, bool repeat)
{
  const std::int32_t error = error_of(kind, row);
  if (error != youkon_distribution_t::allowed) {
    if (repeat) return;
    ui_sound::play(u"se003");
    Interface::make_notice_msgbox_id(*system, 0.0f, distribution_notice(error), nullptr);
    return;
  }
  switch (kind) {
    case increase:
    case decrease:
      // The sound and the redraw depend on step itself, so a step that changes nothing stays
      // silent.
      if (plan.step(row, kind == increase ? 1 : -1)) {
        refresh();
        ui_sound::play(u"se004");
        notify_owner();
      }
      return;
    case apply: {
      const std::int32_t price = plan.cost();
      // A price equal to the money passes; only a higher one is refused, before the question is
      // asked.
      if (price > data::get_integer_value(data::money_entry)) {
        ui_sound::play(u"se003");
        Interface::make_notice_msgbox_id(*system, 0.0f, kNoMoney, nullptr);
        return;
      }
      // The callback gets the system pointer and a copy of the plan instead of this, so it does
      // not need the menu to be alive when the answer comes, and later steps in the grid do not
      // alter what was confirmed.
      system_t* owner = system;
      youkon_distribution_t pending = plan;
      confirm_valet_change(
          *this, plan.valet, kApplyQuestion,
          [owner, pending]() mutable {
            play_growth_presentation(*owner);
            pending.apply();
          },
          true);
      return;
    }
    case back:
      cancel();
      return;
    default:
      ui_sound::play(u"se003");
  }
}

void distribute_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  if (!item || !menu) return;
  const any::CAny* payload = menu->payload_of(item);
  const std::int32_t datum = payload ? payload->AsInt() : 0;
  if (kind_of(datum) == back) {
    if (system->balloon_viewer) parts.push_back(describe_text_id(*system->balloon_viewer, kBackLabel).token);
    return;
  }
  // Steps a copy only for decrease and increase cells; labels, total and apply preview the plan as
  // it stands.
  youkon_distribution_t after = plan;
  if (datum > 0 && kind_of(datum) <= increase) after.step(row_of(datum), kind_of(datum) == increase ? 1 : -1);
  // The one viewer slot may hold either kind of viewer, so each cast adds its part only when it
  // matches. Costs are passed as negative changes.
  if (auto* money = dynamic_cast<dynamic_money_viewer_t*>(system->money_viewer.get()))
    parts.push_back(money->make_change(-after.cost()));
  if (auto* youkon = dynamic_cast<dynamic_youkon_viewer_t*>(system->money_viewer.get()))
    parts.push_back(youkon->make_player_change(-after.pending_sum()));
  if (system->balloon_viewer) {
    // Slots 1 to 3 name the kind being stepped and 4 stands for no single kind: increase on row 1
    // gives slot 2 and plus kStep, apply gives slot 4 and 0.
    const std::int32_t slot = datum > 0 && kind_of(datum) <= increase ? row_of(datum) + 1 : 4;
    const std::int32_t amount = kind_of(datum) == increase   ? youkon_distribution_t::kStep
                                : kind_of(datum) == decrease ? -youkon_distribution_t::kStep
                                                             : 0;
    valet_description_t sheet =
        system->balloon_viewer->describe_valet_with_youkon(plan.valet, after.deltas.data(), slot, amount);
    parts.push_back(sheet.content.token);
    if (sheet.figure) parts.push_back(sheet.figure);
  }
  if (const data::valet_t* record = data::find_valet_for_reading(plan.valet))
    if (popup_owner_t popup = valet_youkon_part(*record, 4, after.deltas.data(), 0)) parts.push_back(popup);
}

}  // namespace tobiro::camp
