#include "system_menus/system_menu/page_stack.h"

#include "backends/d3d_font.h"
#include "menu_toolkit/frame_appearance.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/menu_fonts.h"
#include "menu_toolkit/widgets.h"
#include "runtime/system_menu_listeners.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/system_menu/menu_process.h"

#include <cmath>

namespace {

std::weak_ptr<toplevel_menu_t::caller_t>& live_open_period()
{
  static std::weak_ptr<toplevel_menu_t::caller_t> period;
  return period;
}

constexpr int32_t kPageFontKind = 8;

bool is_save_load(const toplevel_menu_t& page)
{
  return page.kind() == page_kind::save_page || page.kind() == page_kind::load_page;
}

template <class Match>
std::shared_ptr<toplevel_menu_t> find_page(Match match)
{
  for (const std::shared_ptr<toplevel_menu_t>& page : PageStack())
    if (match(*page)) return page;
  return nullptr;
}

}  // namespace

uint32_t PageFontSize(double screen_scale)
{
  const double size = std::trunc(screen_scale * 1.25 * 20 + 0.5);
  return size < 10 ? 10u : static_cast<uint32_t>(size);
}

toplevel_menu_t::caller_t::~caller_t() { NotifySystemMenu(false, changed); }

toplevel_menu_t::toplevel_menu_t(bool group)
    : open_period_(AcquireMenuCaller()), group_(group), font_size_(PageFontSize(MenuScreenScale()))
{
  process_ = GetSystemMenuProcess();
  menu_ = std::shared_ptr<menu2::CMenu2>(
      new menu2::CMenu2({menu2::kAutoSize, menu2::kAutoSize}, {menu2::kAutoSize, menu2::kAutoSize},
                        [this](menu2::CMenu2& menu, bool decided, const menu2::Cell* cursor, bool flag) {
                          ResyncMenuInput();
                          on_decide(menu, decided, cursor, flag);
                        }));
  menu2::GetRootWidgets().NewTopGroup(menu_.get());
  menu_->BringToFront();
  menu_->SetFont(menu2::GetFont(menu2::SFontParam{static_cast<int32_t>(font_size_), kPageFontKind, false, true}));
  if (menu_->frame && menu_->decoration_scale != 1.0f) {
    menu_->decoration_scale = 1.0f;
    menu_->flags |= 0x08000F31u;
  }
}

toplevel_menu_t::~toplevel_menu_t()
{
  if (changed_mark_) open_period_->changed = true;
  menu_.reset();
  process_.reset();
  open_period_.reset();
}

void toplevel_menu_t::close(bool changed)
{
  changed_mark_ = changed;
  page_stack_t& stack = PageStack();
  for (auto it = stack.begin(); it != stack.end(); ++it) {
    if (it->get() != this) continue;
    // The erase may destroy this page: nothing of it is used afterwards.
    stack.erase(it);
    return;
  }
}

void toplevel_menu_t::join_group(menu2::CMenu2& other) const
{
  other.group = menu_->group;
  menu2::GetRootWidgets().Changed();
}

toplevel_menu_ex::toplevel_menu_ex(bool group) : toplevel_menu_t(group)
{
  hook_ = RegisterMessageHook(process(), [this](void* window, UINT message, WPARAM wparam, LPARAM lparam) {
    return on_window_message(window, message, wparam, lparam);
  });
}

toplevel_menu_ex::~toplevel_menu_ex() { UnregisterMessageHook(std::move(hook_)); }

page_stack_t& PageStack()
{
  static page_stack_t stack;
  return stack;
}

void PushPage(std::shared_ptr<toplevel_menu_t> page) { PageStack().push_front(std::move(page)); }

std::shared_ptr<toplevel_menu_t::caller_t> AcquireMenuCaller()
{
  if (auto live = live_open_period().lock()) return live;
  auto period = std::make_shared<toplevel_menu_t::caller_t>();
  live_open_period() = period;
  NotifySystemMenu(true, false);
  return period;
}

void MarkMenuChanged()
{
  if (auto live = live_open_period().lock()) live->changed = true;
}

bool IsSaveLoadMenuOpen()
{
  return find_page([](const toplevel_menu_t& p) { return is_save_load(p); }) != nullptr;
}

bool IsStandaloneSaveLoadMenuOpen()
{
  return find_page([](const toplevel_menu_t& p) { return is_save_load(p) && !p.group(); }) != nullptr;
}

bool IsSystemMenuOpen()
{
  return find_page([](const toplevel_menu_t& p) { return p.kind() == page_kind::system_menu; }) != nullptr;
}

bool HasGroupedPage()
{
  return find_page([](const toplevel_menu_t& p) { return p.group(); }) != nullptr;
}

bool IsMessageBoxOpen()
{
  return find_page([](const toplevel_menu_t& p) {
           return p.kind() == page_kind::message_box || p.kind() == page_kind::quit_confirmation;
         }) != nullptr;
}

bool IsQuitConfirmationOpen()
{
  return find_page([](const toplevel_menu_t& p) { return p.kind() == page_kind::quit_confirmation; }) != nullptr;
}

std::shared_ptr<toplevel_menu_t> FindStandaloneSavePage()
{
  return find_page([](const toplevel_menu_t& p) { return p.kind() == page_kind::save_page && !p.group(); });
}

std::shared_ptr<toplevel_menu_t> FindStandaloneLoadPage()
{
  return find_page([](const toplevel_menu_t& p) { return p.kind() == page_kind::load_page && !p.group(); });
}

bool CloseGroupedPages(bool changed)
{
  bool closed = false;
  while (std::shared_ptr<toplevel_menu_t> page = find_page([](const toplevel_menu_t& p) { return p.group(); })) {
    page->close(changed);
    closed = true;
  }
  return closed;
}

void CloseAllPages()
{
  page_stack_t& stack = PageStack();
  while (!stack.empty()) {
    std::shared_ptr<toplevel_menu_t> page = stack.front();
    page->close(true);
  }
}

void ClosePagesForScenarioReset()
{
  if (std::shared_ptr<toplevel_menu_t> save = FindStandaloneSavePage()) save->close(true);
  if (std::shared_ptr<toplevel_menu_t> load = FindStandaloneLoadPage()) load->close(true);
  CloseAllPages();
}
