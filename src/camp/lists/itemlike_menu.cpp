/*
 * Runs one list menu for a plug-in. The constructor finds its place, build() settles the sorting
 * and opens the widget, and fill() sets the plug-in's rows between the host's own. Choices come
 * back through decide(), where the payload's type picks the path: a plain id for the host's rows,
 * a command for the plug-in, a row for the choose function. Results of 2 and more pass through
 * leave() before apply_result(). The cursor's place travels in store_t, which snapshot() writes
 * and restore() reads when the list is filled again.
 */
#include "camp/lists/itemlike_menu.h"

#include <algorithm>
#include <utility>

#include "camp/viewers/balloon_viewer.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/held_keys.h"
#include "camp/io.h"
#include "camp/lists/register_shortcut_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"
#include "shell/settings.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kListFontSize = 20;
constexpr std::int32_t kTwoColumns = 1;
constexpr std::uint32_t kTitleColour = 0xFF00FFFFu;
constexpr std::uint32_t kEmptyRowColour = 0xFFA0A0A0u;
constexpr std::uint32_t kCommandStyle = 0x200;
constexpr std::uint32_t kEmptyStyle = 0x202;
// The empty style plus bit 0x8, which keeps the cursor off the line.
constexpr std::uint32_t kSkippedEmptyStyle = 0x20A;
constexpr std::int32_t kInputLimit = 18;
constexpr std::int32_t kExtendedInputLimit = 19;
constexpr std::int32_t kSortNone = 0;
constexpr std::int32_t kSortOutsideBattle = 1;
constexpr std::int32_t kSortAutomatic = 3;
constexpr std::int32_t kAlwaysOrganize = 2;

}  // namespace

// Adds nothing of its own: what the row's on_select answers becomes the result that decide() goes
// on with.
std::int32_t pass_through_choice(itemlike_menu_t& host, menu2::CMenu2Item& item, const itemlike_data_t& row,
                                 const inputter::state_t& state, bool flag)
{
  return row.on_select(host, item, state, flag);
}

// The menu is already opened in here, so the lock flag and the position must be settled before
// build() runs at the end.
itemlike_menu_t::itemlike_menu_t(const std::shared_ptr<itemlike_menu_t>& self, system_t& system,
                                 const lineage_t& parent_lineage, std::unique_ptr<itemlike_plugin_t> plugin,
                                 choose_fn choose)
    : menu_node_t(self, system, parent_lineage), plugin_(std::move(plugin)), choose_(std::move(choose))
{
  if (plugin_->uses_balloon() && system.balloon_viewer) {
    // In battle the sheer request and the shown viewer are held by one pointer, so both are let go
    // together.
    if (plugin_->in_battle())
      viewer_token_ = std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(
          system.balloon_viewer->request_sheer(0), system.balloon_viewer->show());
    else
      viewer_token_ = system.balloon_viewer->show();
  }
  if (auto* organizable = dynamic_cast<organizable_t*>(plugin_.get()))
    organize_locked_ = organizable->organize_locked();
  if (const std::shared_ptr<menu_node_t> owner = std::dynamic_pointer_cast<menu_node_t>(parent()))
    position_ = anchor_beside(owner->menu.get(),
                              [this](float x, float width, float gap) { return plugin_->place_x(x, width, gap); });
  // The plug-in has the last word over the place beside the parent. With the default place_x, a
  // parent at 100 that is 300 wide and a gap of 10 give 410, and on_attach may still move that.
  itemlike_plugin_t::position_t at{position_.x, position_.y};
  plugin_->on_attach(at);
  position_ = {at.x, at.y};
  build();
}

itemlike_menu_t::~itemlike_menu_t() = default;

void itemlike_menu_t::attach(bool adopt)
{
  // A list that is not adopted does not join the inputters.
  if (adopt)
    if (const std::shared_ptr<camp::node_t> self = weak_from_this().lock())
      system->inputters.add(std::static_pointer_cast<itemlike_menu_t>(self));
  menu_node_t::attach(adopt);
}

void itemlike_menu_t::build()
{
  bool organize_shown = true;
  // Holding shift passes over the setting: nothing is sorted by itself, and the organize row is
  // offered unless the list is locked.
  if (!shift_held()) {
    switch (settings::BtlSortMode) {
      case kSortNone:
        organize_shown = false;
        break;
      case kSortOutsideBattle:
        organize_shown = !io->in_battle();
        break;
      case kSortAutomatic: {
        // Policy 2 sorts even a locked list, 0 only an unlocked one, and other values leave it
        // alone; a stored list is needed in each case. Sorting comes before the menu is opened, so
        // the rows are built in the new order. When nothing was sorted, the organize row stays on
        // offer.
        const std::int32_t policy = plugin_->organize_policy();
        if ((policy == kAlwaysOrganize || (policy == 0 && !organize_locked_)) && organizer()) {
          organize_now();
          organize_shown = false;
        }
        break;
      }
      default:
        break;
    }
  }
  const bool organize_row = organize_shown && !organize_locked_;
  // Told before the size, the rows and the first cursor row are asked for, so that the plug-in can
  // reckon with the extra line.
  plugin_->set_organize_row(organize_row);
  // The reset holds for one build; the next one goes back to the kept row.
  const bool reset = std::exchange(reset_cursor_, false);
  const bool header = plugin_->header_label() || plugin_->header_value();
  const std::int32_t width = plugin_->width();
  const std::int32_t rows = plugin_->row_count();
  // The header takes a line of its own: 15 rows with a header need 16, while -1 must stay -1 to go
  // on fitting the rows.
  const std::int32_t extent = rows < 0 ? -1 : rows + (header ? 1 : 0);
  open_menu(kListFontSize, position_, extent, float(width), kTwoColumns,
            [this, organize_row, reset](widget::menu::menu_t& menu, store_t& kept) {
              fill(menu, kept, organize_row, reset);
            });
}

void itemlike_menu_t::fill(widget::menu::menu_t& menu, store_t& kept, bool organize_row, bool reset)
{
  menu2::CMenu2& list = menu.list();
  const bool extended = plugin_->extended_input();
  list.highest_repeating_input = extended ? kExtendedInputLimit : kInputLimit;
  if (plugin_->paged()) menu.set_paged();
  // The widget may outlive the host by a frame: its callbacks hold it weakly.
  const std::weak_ptr<camp::node_t> weak = weak_from_this();
  auto locked = [weak] { return std::static_pointer_cast<itemlike_menu_t>(weak.lock()); };
  // An answer other than 0 takes the place of the input id; 0, also given when the host is gone,
  // lets the input through.
  menu.on_input = [locked](const inputter::state_t&, menu2::CMenu2&, menu2::Input_ID& id, bool& repeat, bool&) {
    const std::shared_ptr<itemlike_menu_t> host = locked();
    const std::int32_t answer = host ? host->refuse_input(std::int32_t(id), repeat) : 0;
    if (answer != 0) id = menu2::Input_ID(answer);
    return false;
  };
  // A plain id is passed on as the page step; the plug-in's item rows carry another payload and
  // are answered with false.
  auto turn = [locked](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny* payload, bool repeat, bool) {
    const std::shared_ptr<itemlike_menu_t> host = locked();
    return host && payload && is_plain_id(*payload) && host->plugin().turn_page(payload->AsInt(), repeat);
  };
  menu.on_left = turn;
  menu.on_right = turn;

  const maybe_text_t header_label = plugin_->header_label(), header_value = plugin_->header_value();
  // Kept as a function because an empty list clears its rows and needs the header a second time.
  auto add_header = [&] {
    if (header_label || header_value)
      menu.add_item_ex(header_label.value_or(u""), header_value.value_or(u""), any::CAny(), kTitleColour, kInsetStyle,
                       kInsetStyle | kValueStyle);
  };
  add_header();
  if (organize_row)
    menu.add_item_ex(plugin_->command_prefix().value_or(u"") + ui_text(itemlike_organize_row), u"",
                     any::CAny::FromInt(itemlike_organize_row), kRowEnabledColour, kCommandStyle,
                     kCommandStyle | kValueStyle);
  // Counted after the header and the organize row, so that these two do not make an empty list
  // look filled.
  const std::int32_t before = menu.item_count();
  plugin_->build_rows(menu, *this);
  const bool empty = menu.item_count() == before;

  const maybe_text_t right = plugin_->title_right();
  if (right)
    menu.set_header(plugin_->title(), *right, kTitleColour);
  else
    menu.set_header(plugin_->title(), kTitleColour);

  const bool in_battle = io->in_battle();
  const bool back_row = plugin_->has_back_row() && !in_battle;
  if (empty) {
    // This drops the organize row as well, so an empty list offers nothing to sort.
    menu.clear_buttons();
    menu.clear_rows();
    add_header();
    // With a back row below, the cursor skips this line. Without one the line can be chosen
    // itself, and decide() then leaves the list.
    const std::u16string prefix = back_row ? plugin_->command_prefix().value_or(u"") : u"";
    const std::uint32_t style = back_row ? kSkippedEmptyStyle : kEmptyStyle;
    // The payload is the same id even when the plug-in shows another text, since decide() knows
    // the line by it.
    menu.add_item_ex(prefix + ui_text(plugin_->empty_text_id()), u"", any::CAny::FromInt(itemlike_empty_row),
                     kEmptyRowColour, style, style | kValueStyle);
    list.decide_without_cell = true;
  }
  // In battle the way back is a close button instead of a row; both carry the same id and so take
  // the same path.
  if (plugin_->has_back_row()) {
    if (in_battle)
      menu.add_close_button(any::CAny::FromInt(itemlike_back_row));
    else
      menu.add_item_ex(plugin_->command_prefix().value_or(u"") + ui_text(itemlike_back_row), u"",
                       any::CAny::FromInt(itemlike_back_row), kRowEnabledColour, kCommandStyle,
                       kCommandStyle | kValueStyle);
  }

  std::int32_t start = plugin_->initial_cursor();
  if (start == -1 && organize_row) start = (header_label || header_value) ? 1 : 0;
  if (start >= 0) menu.request_cursor_row(start);

  if (reset || kept.row == kUnset)
    kept.scroll = -1.0f;
  else
    restore(kept);
  // Called last, when the rows stand and the kept position has been dealt with.
  plugin_->on_built(*this, menu, kept);
}

// A list that lost the last page its cursor stood on shows the new last
// page with the cursor on its last row; otherwise the cursor goes back to
// its row when that row can still be chosen.
void itemlike_menu_t::restore(store_t& kept)
{
  // Kept on page 2 of 3, counted from 0, and now on page 1 of 2: 3 is 2 + 1, 2 is 1 + 1 and 1 is
  // the last page, so the plug-in is asked for its last row. A negative answer falls through to
  // the ordinary way.
  const std::int32_t page = plugin_->page(), pages = plugin_->page_count();
  if (plugin_->paged() && kept.count == pages + 1 && kept.column == page + 1 && page == pages - 1) {
    const std::int32_t row = plugin_->restore_cursor(*this, true, -1);
    if (row >= 0) {
      kept.scroll = 0.0f;
      kept.row = row;
      return;
    }
  }
  // A negative row from the plug-in becomes the first row.
  kept.row = std::max(plugin_->restore_cursor(*this, false, kept.row), 0);
}

// Column and count are used for the page and the number of pages, which restore() compares with
// the new ones.
store_t itemlike_menu_t::snapshot() const
{
  store_t s = menu_node_t::snapshot();
  s.column = plugin_->page();
  s.count = plugin_->page_count();
  return s;
}

// Left and right belong to the pages here, other codes to the base. A turn that was taken answers
// -1, which replaces the input; with fewer than two pages, or a turn not taken, 0 lets the key go
// on to the widget.
std::int32_t itemlike_menu_t::refuse_input(std::int32_t code, bool hold)
{
  const bool left = code == std::int32_t(menu2::Input_ID::Left), right = code == std::int32_t(menu2::Input_ID::Right);
  if (!left && !right) return menu_node_t::refuse_input(code);
  if (!plugin_->paged() || plugin_->page_count() < 2) return 0;
  return plugin_->turn_page(left ? -1 : 1, hold) ? -1 : 0;
}

// Any answer but -2 wins, even 0: a result of 2 then becomes 0.
std::int32_t itemlike_menu_t::leave(std::int32_t result, const inputter::state_t& state)
{
  const std::int32_t replaced = plugin_->on_leave(state);
  return replaced == -2 ? result : replaced;
}

// Decisions that come without an input state get a fresh one.
void itemlike_menu_t::on_decide(menu2::CMenu2Item* item, const any::CAny& payload)
{
  const inputter::state_t state;
  decide(item, payload, state, false);
}

void itemlike_menu_t::decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                             bool flag)
{
  // Without a choose function even the host's own back and organize rows do nothing.
  if (!choose_) return;
  // A choice may close this list; the local reference keeps the host alive until the result has
  // been applied.
  const std::shared_ptr<camp::node_t> hold = weak_from_this().lock();
  std::int32_t result = 0;
  if (is_plain_id(payload)) {
    const std::int32_t id = payload.AsInt();
    // Choosing the line of an empty list is the same as going back.
    if (id == itemlike_back_row || id == itemlike_empty_row) {
      ui_sound::play(u"se002");
      result = leave(2, state);
    } else if (id == itemlike_organize_row) {
      // Without a stored list the row is refused with -1. After sorting the result stays 0.
      if (!organizer()) {
        ui_sound::play(u"se003");
        result = -1;
      } else {
        ui_sound::play(u"se001");
        organize(0);
      }
    } else {
      return;
    }
  } else if (payload.Holds<command_payload_t>()) {
    const command_payload_t& command = payload.As<command_payload_t>();
    result = plugin_->on_command(command.text_id, command.enabled, state);
    if (result >= 2) result = leave(result, state);
  } else if (payload.Holds<row_payload_t>() && item) {
    // Copied because the choice may rebuild the menu that holds the payload; the copy shares the
    // row and keeps it alive.
    const row_payload_t row = payload.As<row_payload_t>();
    if (!row.enabled) {
      if (menu) menu->list().highest_repeating_input = kInputLimit;
      ui_sound::play(u"se003");
      return;
    }
    result = choose_(*this, *item, *row.row, state, flag);
    // The menu is tested again, as the choice may have closed it. Result 1 brings back the input
    // limit that a refused choice may have lowered.
    if (menu && result == 1)
      menu->list().highest_repeating_input = plugin_->extended_input() ? kExtendedInputLimit : kInputLimit;
    if (result >= 2) result = leave(result, state);
  } else {
    return;
  }
  // When the result is not applied, the limit falls back to 18 even for a list with extended
  // input.
  if (!apply_result(result) && menu) menu->list().highest_repeating_input = kInputLimit;
}

// Same sound and result as the back row, so the plug-in's on_leave can replace the outcome here
// too.
void itemlike_menu_t::cancel()
{
  ui_sound::play(u"se002");
  const inputter::state_t state;
  apply_result(leave(2, state));
}

void itemlike_menu_t::describe(menu2::CMenu2Item* item, parts_t& parts)
{
  if (!item || !menu) return;
  const any::CAny* payload = menu->payload_of(item);
  if (!payload) return;
  // A row describes itself even when the plug-in uses no balloon; that test is for commands and
  // plain ids. Other payloads leave the id at 0 and add nothing.
  if (payload->Holds<row_payload_t>()) {
    payload->As<row_payload_t>().row->balloon_parts(parts);
    return;
  }
  if (!plugin_->uses_balloon() || !system->balloon_viewer) return;
  std::int32_t id = 0;
  if (payload->Holds<command_payload_t>())
    id = payload->As<command_payload_t>().text_id;
  else if (is_plain_id(*payload))
    id = payload->AsInt();
  if (id != 0) parts.push_back(describe_text_id(*system->balloon_viewer, id).token);
}

// A list whose rows do not depend on the player keeps them and just notifies its owner.
void itemlike_menu_t::on_switch_player()
{
  if (!menu) return;
  if (plugin_->rebuild_on_switch(*this))
    rebuild();
  else
    notify_owner();
}

// Null both for a plug-in that cannot be organized and for one without a stored list; callers
// treat the two alike.
data::item_list_t* itemlike_menu_t::organizer()
{
  auto* organizable = dynamic_cast<organizable_t*>(plugin_.get());
  return organizable ? organizable->organizer() : nullptr;
}

// Sorts without a rebuild, because build() calls it on the way to opening the menu.
void itemlike_menu_t::organize_now()
{
  if (auto* organizable = dynamic_cast<organizable_t*>(plugin_.get())) organizable->organize(0);
}

void itemlike_menu_t::organize(std::int32_t mode)
{
  auto* organizable = dynamic_cast<organizable_t*>(plugin_.get());
  if (!organizable) return;
  // Taken before the sort and the rebuild. The cursor returns to the same row number, not to the
  // same item, which may have moved.
  const store_t kept = snapshot();
  organizable->organize(mode);
  rebuild();
  if (!menu) return;
  if (kept.row != kUnset) menu->request_cursor_row(std::max(kept.row, 0));
  // The rebuild added the rows anew, so the accent is put on the new organize row, and on its
  // value cell if there is one.
  menu->for_each_item([](const any::CAny& payload, menu2::CMenu2Item& label, menu2::CMenu2Item* value) {
    if (is_plain_id(payload) && payload.AsInt() == itemlike_organize_row) {
      label.SetAccentColor();
      if (value) value->SetAccentColor();
    }
    return true;
  });
}

void itemlike_menu_t::input(inputter::state_t& state)
{
  if (!state.accept || !menu || !menu->list().IsInActiveGroup()) return;
  if (!plugin_->digit_registers() && !plugin_->digit_selects()) return;
  const std::int32_t number = pressed_shortcut_number();
  if (number < 0) return;
  // The digit is used up from here on, even if it leads to nothing but the refusal sound.
  state.accept = false;
  const any::CAny* payload = menu->payload_of(current_item());
  // Registering goes before selecting. A row with id 0 or one that may not be registered falls
  // through, so a list that allows both can still select by the digit.
  if (plugin_->digit_registers() && payload && payload->Holds<row_payload_t>()) {
    const std::shared_ptr<const itemlike_data_t>& held_row = payload->As<row_payload_t>().row;
    const itemlike_data_t& row = *held_row;
    const std::pair<std::uint32_t, std::uint32_t> key = row.key();
    if (key.first != 0 && row.registrable()) {
      const store_t kept = snapshot();
      // An individual item with id 12 and level 3 is registered as 12 and 3, a stack of the same
      // id as 12 and 0.
      const data::shortcut_key_t registered{std::int32_t(key.first), std::int32_t(key.second)};
      if (open_shortcut_registration(*system, lineage, number, registered, {held_row})) {
        // Kept only when the registration menu opened; the snapshot itself was taken before that.
        saved = kept;
        ui_sound::play(u"se001");
      } else {
        ui_sound::play(u"se003");
      }
      return;
    }
  }
  if (plugin_->digit_selects()) {
    menu2::CMenu2Item* chosen = menu->list().GetItem({0, number});
    if (const any::CAny* chosen_payload = menu->payload_of(chosen)) {
      // decide() may rebuild the menu and with it destroy the stored payload, so it works on a
      // copy.
      const any::CAny copy = *chosen_payload;
      decide(chosen, copy, state, false);
      return;
    }
  }
  ui_sound::play(u"se003");
}

std::shared_ptr<itemlike_menu_t> make_itemlike_menu(system_t& system, const node_t::lineage_t& parent_lineage,
                                                    std::unique_ptr<itemlike_plugin_t> plugin,
                                                    itemlike_menu_t::choose_fn choose)
{
  if (!plugin) return nullptr;
  std::shared_ptr<itemlike_menu_t> host =
      pre_shared::make<itemlike_menu_t>(system, parent_lineage, std::move(plugin), std::move(choose));
  // The constructor has already tried to open the menu; a host left without one is dropped and the
  // caller gets null.
  if (!host || !host->menu) return nullptr;
  return host;
}

// The owner's position is taken before the new list opens and saved only on success. A null
// plug-in counts as a failure, and the plug-in is given up in both cases.
bool open_itemlike_menu(menu_node_t& owner, std::unique_ptr<itemlike_plugin_t> plugin)
{
  const store_t kept = owner.snapshot();
  if (make_itemlike_menu(*owner.system, owner.lineage, std::move(plugin))) {
    owner.saved = kept;
    ui_sound::play(u"se001");
    return true;
  }
  ui_sound::play(u"se003");
  return false;
}

}  // namespace tobiro::camp
