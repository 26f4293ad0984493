/*
 * Builds a menu for each box and ties the box's life to a core's owner list. A constructor fills
 * the menu, hooks its decide and cancel handlers, shows it and hands the box to the list. A
 * handler records the answer first and then calls close(), because on_suicide() picks the sound
 * from that answer. The factories give out weak pointers, so a caller must lock one and check it
 * before use.
 */
#include "game_data/interface/msgbox.h"

#include <cmath>
#include <limits>

#include "backends/input/di_application.h"
#include "runtime/ui_sound.h"
#include "game_data/text/bt_text.h"
#include "foundation/numeric_helpers.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "runtime/pre_shared.h"
#include "runtime/widget/menu.h"

namespace tobiro::Interface {
namespace {

constexpr std::int32_t kInputOrder = static_cast<std::int32_t>(0x80000003u);
constexpr std::int32_t kDrawPriority = 0x7FFFFF83;
constexpr std::int32_t kFontSize = 25;
constexpr std::uint32_t kLineFlags = 0x1A;
constexpr std::uint32_t kLabelLineFlags = 0x41A;
constexpr std::uint32_t kQuestionColour = 0xFF00FFFFu;
constexpr std::uint32_t kDefaultColour = 0xFFFFFFFFu;
constexpr std::int32_t kYesText = 1;
constexpr std::int32_t kNoText = 2;
constexpr int kKeyY = 0x59;
constexpr int kKeyN = 0x4E;

std::shared_ptr<widget::menu::menu_t> make_menu()
{
  // This default lives outside the menu and is not put back afterwards.
  widget::menu::default_item_effect_colour = 0xFF000000u;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto menu =
      std::make_shared<widget::menu::menu_t>(kInputOrder, kFontSize, false, D3DXVECTOR2{nan, nan}, nan, -1, 0, 0);
  menu->set_icon_image(u"battle\\bt_icons16");
  return menu;
}

bool pressed_now(int key)
{
  // Bit 0x80 marks a key as down. Requiring it clear in the previous table makes a held key count
  // once.
  return g_input && (g_input->keys[key] & 0x80) != 0 && (g_input->previous_keys[key] & 0x80) == 0;
}

std::u16string interface_text(std::int32_t id)
{
  return std::u16string(battle::bt_text_view(0, static_cast<std::uint32_t>(id)));
}

}  // namespace

std::vector<std::u16string> notice_lines(const std::u16string& text)
{
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(u'\n', start)) != std::u16string::npos; start = end + 1) {
    std::size_t stop = end;
    // The test against start keeps the look-back inside the current line, also when the text
    // begins with a line break. "a\r\n\nb" gives "a", an empty line and "b".
    if (stop > start && text[stop - 1] == u'\r') --stop;
    lines.push_back(text.substr(start, stop - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

msgbox_t::msgbox_t(core::core_t& core_, std::function<void()> on_close_) : core(&core_), on_close(std::move(on_close_))
{
}

msgbox_t::~msgbox_t()
{
  on_close = nullptr;
  menu.reset();
}

// Runs while the derived object is still whole, so the virtual positive() can be asked here; the
// base destructor could no longer do that.
void msgbox_t::on_suicide(bool all)
{
  if (all) return;
  ui_sound::play(positive() ? u"se001" : u"se002");
  if (on_close) on_close();
}

// The result is true in every case, so that the menu handlers can return it directly as their own.
bool msgbox_t::close()
{
  core->swallow_input();
  suicide();
  return true;
}

// Needs the menu to be filled already. The core's draw and input lists get the same menu object.
void msgbox_t::show()
{
  menu->priority = kDrawPriority;
  menu->open();
  core->draw_nodes.add(menu);
  core->inputters.add(menu);
}

// The box receives its own shared pointer as an argument because it has to give out weak and
// owning references to itself before the constructor has returned.
notice_msgbox_t::notice_msgbox_t(const std::shared_ptr<notice_msgbox_t>& self, core::core_t& core, float x_offset,
                                 const std::u16string& text, std::function<void()> on_close)
    : msgbox_t(core, std::move(on_close))
{
  // Leaves before the box joins the owner list, so nothing keeps it alive once the factory's
  // pointer is gone. The menu stays null here.
  if (text.empty()) return;
  menu = make_menu();
  for (const std::u16string& line : notice_lines(text)) {
    // A leading plus sign is cut off and turns the line into a label: "+Items" shows "Items" with
    // flag 0x400 added. The empty check comes first because front() needs at least one character.
    if (!line.empty() && line.front() == u'+')
      menu->add_item(line.substr(1), {}, kDefaultColour, kLabelLineFlags);
    else
      menu->add_item(line, {}, kDefaultColour, kLineFlags);
  }
  menu->list().decide_without_cell = true;
  menu->list().SetCursorShown(false);
  if (x_offset != 0.0f) {
    D3DXVECTOR2 at = menu->position();
    // The offset is a fraction of 640, so 0.25 moves the box by 160; the result is rounded to a
    // whole position.
    at.x = round_half_even(at.x + 640.0f * x_offset);
    menu->set_position(at);
  }
  // The box owns the menu and the menu owns its handlers. A strong pointer captured here would
  // close that circle and keep all of them alive for good.
  std::weak_ptr<notice_msgbox_t> weak = self;
  menu->on_decide = [weak](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool) {
    auto box = weak.lock();
    if (!box) return false;
    box->answered = true;
    return box->close();
  };
  menu->on_cancel = [weak](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool) {
    auto box = weak.lock();
    return box && box->close();
  };
  show();
  suicider::own(core.owned, self);
}

// The yes row carries the integer 1 as its payload and the no row carries none, which is how the
// decide handler tells them apart.
query_msgbox_t::query_msgbox_t(const std::shared_ptr<query_msgbox_t>& self, core::core_t& core,
                               const std::u16string& question, const std::u16string& yes_label,
                               std::function<void()> on_close, bool default_yes_)
    : msgbox_t(core, std::move(on_close)), default_yes(default_yes_)
{
  menu = make_menu();
  menu->set_header(question, kQuestionColour);
  menu->add_item(yes_label.empty() ? interface_text(kYesText) : yes_label, any::CAny::FromInt(1), kDefaultColour, 0);
  menu->add_item(interface_text(kNoText), {}, kDefaultColour, 0);
  // Sets only where the cursor starts; answer stays false until the yes row is decided.
  menu->request_cursor_row(default_yes ? 0 : 1);
  std::weak_ptr<query_msgbox_t> weak = self;
  menu->on_decide = [weak](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny* payload, bool) {
    auto box = weak.lock();
    if (!box) return false;
    // The payload may be null or of another kind, so both are checked before it is read as an
    // integer.
    const bool integer = payload && (payload->kind() == any::CAny::Integer2 || payload->kind() == any::CAny::Integer3);
    if (integer && payload->AsInt() != 0) box->answer = true;
    return box->close();
  };
  menu->on_cancel = [weak](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool) {
    auto box = weak.lock();
    return box && box->close();
  };
  // Y answers yes at once, N no, while the box is the front menu.
  menu->list().OnAdvance = [weak](menu2::CMenu2& list, double) {
    auto box = weak.lock();
    // While another menu is in front, Y and N belong to that one.
    if (!box || menu2::GetRootWidgets().Front() != &list) return;
    // Y wins when both keys go down in the same poll.
    const bool yes = pressed_now(kKeyY);
    if (!yes && !pressed_now(kKeyN)) return;
    if (yes)
      box->menu->queue_decide_first();
    else
      box->menu->queue_cancel();
    DIApplication::SyncState(false);
  };
  show();
  suicider::own(core.owned, self);
}

std::weak_ptr<notice_msgbox_t> make_notice_msgbox(core::core_t& core, float x_offset, const std::u16string& text,
                                                  std::function<void()> on_close)
{
  return pre_shared::make<notice_msgbox_t>(core, x_offset, text, std::move(on_close));
}

std::weak_ptr<notice_msgbox_t> make_notice_msgbox_id(core::core_t& core, float x_offset, std::int32_t text_id,
                                                     std::function<void()> on_close)
{
  return make_notice_msgbox(core, x_offset, interface_text(text_id), std::move(on_close));
}

std::weak_ptr<query_msgbox_t> make_query_msgbox(core::core_t& core, const std::u16string& question,
                                                const std::u16string& yes_label, std::function<void()> on_close,
                                                bool default_yes)
{
  return pre_shared::make<query_msgbox_t>(core, question, yes_label, std::move(on_close), default_yes);
}

std::weak_ptr<query_msgbox_t> make_query_msgbox_default(core::core_t& core, const std::u16string& question,
                                                        std::function<void()> on_close, bool default_yes)
{
  // The empty label makes the constructor use interface text 1 for the yes row.
  return make_query_msgbox(core, question, u"", std::move(on_close), default_yes);
}

}  // namespace tobiro::Interface
