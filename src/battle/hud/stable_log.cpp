/*
 * Shows the message history as a scrolling list built on the ordinary menu, with a title line on
 * top and a close button after the entries. The constructor fills and opens the menu, then gives
 * it to the core for drawing and input, while the core owns the view itself. An input hook narrows
 * what the list reacts to. Cancelling ends the view, which in turn reports the closing through its
 * callback.
 */
#include "battle/hud/stable_log.h"

#include <limits>

#include "battle/hud/cockpit.h"
#include "foundation/format.h"
#include "game_data/text/bt_text.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/core.h"
#include "runtime/pre_shared.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::Interface {
namespace {

constexpr std::int32_t kInputOrder = static_cast<std::int32_t>(0x80000005u);
constexpr std::int32_t kFontSize = 17;
constexpr float kWidth = 850.0f;
constexpr std::int32_t kVisibleRows = 20;
constexpr std::int32_t kLineHeightPercent = 140;
constexpr std::uint32_t kTextColour = 0xFFFFFFFFu;
// What the input hook leaves the list: nothing at all.
constexpr auto kNoAction = static_cast<menu2::Input_ID>(-1);

// Up and down move the cursor one line without wrapping; deciding and
// cancelling, by key or pointer, stay the menu's; everything else is
// ignored.
bool filter_input(const inputter::state_t&, menu2::CMenu2& list, menu2::Input_ID& id, bool& repeat, bool& by_pointer)
{
  switch (id) {
    case menu2::Input_ID::Up:
    case menu2::Input_ID::Down:
      // The hook makes the move itself and then clears the id, so that the menu does not act on
      // the same input a second time.
      list.MoveVertical(id == menu2::Input_ID::Up ? -1 : 1, false, false, !by_pointer, true);
      id = kNoAction;
      return false;
    case menu2::Input_ID::Decide:
    case menu2::Input_ID::Cancel:
    case menu2::Input_ID::PointerLeft:
    case menu2::Input_ID::PointerRight:
      return false;
    default:
      repeat = by_pointer = true;
      id = kNoAction;
      return false;
  }
}

}  // namespace

std::u16string log_history_title(std::size_t count)
{
  return format_checked(battle::bt_text_view(0, stable_log_t::kTitleText), std::int32_t(count));
}

stable_log_t::stable_log_t(const std::shared_ptr<stable_log_t>& self, core::core_t& core, std::int32_t cursor,
                           std::function<void()> on_close_, const std::vector<log_entry_t>& history)
    : on_close(std::move(on_close_))
{
  // This is a shared default rather than a setting of this menu, so it is set before the items are
  // added and keeps its value afterwards.
  widget::menu::default_item_effect_colour = 0xFF000000u;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  menu = std::make_shared<widget::menu::menu_t>(kInputOrder, kFontSize, false, D3DXVECTOR2{nan, nan}, kWidth,
                                                kVisibleRows, 0, 0);
  menu->priority = kPriority;
  // The history reads better with more air between its lines than a menu.
  menu->set_line_height_percent(kLineHeightPercent);
  menu->add_item(log_history_title(history.size()), {}, kTextColour, 0);
  // Each entry's text is copied into a string of its own. With the title added first, history
  // entry 0 becomes the second item.
  for (const log_entry_t& entry : history) menu->add_item(std::u16string(entry.text.view()), {}, kTextColour, 0);
  menu->add_close_button({});
  if (cursor > 0) menu->request_cursor_row(0);
  menu->list().SetCursorAppearance(nullptr);
  menu->on_input = filter_input;
  // The view holds the menu and the menu holds this handler, so a strong pointer here would close
  // a cycle and keep both alive.
  const std::weak_ptr<stable_log_t> weak = self;
  menu->on_cancel = [weak](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool) {
    ui_sound::play(u"se002");
    if (const std::shared_ptr<stable_log_t> view = weak.lock()) view->suicide();
    return true;
  };
  menu->open();
  core.draw_nodes.add(menu);
  core.inputters.add(menu);
  suicider::own(core.owned, self);
}

stable_log_t::~stable_log_t()
{
  // Destruction drops the callback without calling it; the closing is reported from on_suicide.
  on_close = nullptr;
  menu.reset();
}

void stable_log_t::on_suicide(bool all)
{
  // When the view goes as part of a general removal, with all set, the callback is not run.
  if (!all && on_close) on_close();
}

std::shared_ptr<stable_log_t> make_stable_log(core::core_t& core, std::int32_t cursor, std::function<void()> on_close,
                                              const std::vector<log_entry_t>& history)
{
  // The view is built through pre_shared because its constructor needs a shared pointer to itself,
  // for the cancel handler and for the core's ownership.
  return pre_shared::make<stable_log_t>(core, cursor, std::move(on_close), history);
}

}  // namespace tobiro::Interface
