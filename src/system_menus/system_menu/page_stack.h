#pragma once
// The pages of the system menu (the system menu page, the save and load
// pages, message boxes) on one stack, newest first. Each page owns one
// list menu of the menu toolkit, keeps the system menu process alive and
// holds the open period: the span during which any page exists, announced
// to the system-menu listeners when it begins and ends.
#include "menu_toolkit/grid.h"
#include "platform/win_types.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class toplevel_t;
struct message_hook_handle;

namespace menu2 {
class CMenu2;
}

// The font height of the pages at a screen scale: at least 10.
uint32_t PageFontSize(double screen_scale);

// What a page is, for the queries over the stack.
enum class page_kind { system_menu, save_page, load_page, message_box, quit_confirmation };

class toplevel_menu_t : public std::enable_shared_from_this<toplevel_menu_t> {
 public:
  // The open period: its end tells the listeners whether the game's state
  // was replaced meanwhile.
  class caller_t {
   public:
    ~caller_t();
    bool changed = false;
  };

  explicit toplevel_menu_t(bool group);
  virtual ~toplevel_menu_t();
  toplevel_menu_t(const toplevel_menu_t&) = delete;
  toplevel_menu_t& operator=(const toplevel_menu_t&) = delete;

  // Stores the mark and leaves the page stack; the page is normally
  // destroyed here, so the caller touches nothing of it afterwards.
  virtual void close(bool changed);
  virtual void on_decide(menu2::CMenu2& menu, bool decided, const menu2::Cell* cursor, bool flag) = 0;
  virtual page_kind kind() const = 0;

  bool group() const { return group_; }
  uint32_t font_size() const { return font_size_; }
  menu2::CMenu2& menu() const { return *menu_; }
  const std::shared_ptr<toplevel_t>& process() const { return process_; }

 protected:
  // Puts a menu of the page in the page's input group (the menu made by
  // the base is there already).
  void join_group(menu2::CMenu2& other) const;

 private:
  std::shared_ptr<caller_t> open_period_;
  bool group_;
  uint32_t font_size_;
  std::shared_ptr<toplevel_t> process_;
  std::shared_ptr<menu2::CMenu2> menu_;
  bool changed_mark_ = false;
};

// A page that also sees every window message and the frame's update.
class toplevel_menu_ex : public toplevel_menu_t {
 public:
  explicit toplevel_menu_ex(bool group);
  ~toplevel_menu_ex() override;
  // True lets the message go on.
  virtual bool on_window_message(void* window, UINT message, WPARAM wparam, LPARAM lparam) = 0;

 private:
  std::unique_ptr<message_hook_handle> hook_;
};

using page_stack_t = std::deque<std::shared_ptr<toplevel_menu_t>>;
page_stack_t& PageStack();
void PushPage(std::shared_ptr<toplevel_menu_t> page);

// The live open period, or a new one (announced to the listeners).
std::shared_ptr<toplevel_menu_t::caller_t> AcquireMenuCaller();
// The open period ends as changed.
void MarkMenuChanged();

bool IsSaveLoadMenuOpen();
bool IsStandaloneSaveLoadMenuOpen();
bool IsSystemMenuOpen();
bool HasGroupedPage();
bool IsMessageBoxOpen();
bool IsQuitConfirmationOpen();
std::shared_ptr<toplevel_menu_t> FindStandaloneSavePage();
std::shared_ptr<toplevel_menu_t> FindStandaloneLoadPage();

// Closes every page with the group flag; true when one was closed.
bool CloseGroupedPages(bool changed);
void CloseAllPages();
// What the scenario's reset does to the pages: the stand-alone save and
// load pages close, then every page, all marked changed.
void ClosePagesForScenarioReset();
