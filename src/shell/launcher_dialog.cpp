/*
 * Keeps the launcher's state apart from any window: one page at a time, the start button and its
 * timer. open() comes first, then tick() while the timer runs; command() and page_result() give 0
 * until the launcher should end. close() comes last.
 */
#include "shell/launcher_dialog.h"

#include "platform/message_box.h"
#include "shell/information_page.h"
#include "shell/launcher_settings_page.h"
#include "shell/local_text.h"
#include "shell/shell_services.h"

launcher_dialog::launcher_dialog(launcher_displays& displays, std::function<bool()> mounted)
    : displays_(displays), mounted_(std::move(mounted))
{
}

launcher_dialog::~launcher_dialog() = default;

std::unique_ptr<config_page> launcher_dialog::create_page(int index)
{
  // The bare pointer is cleared first, so it is set only while the settings page is the current
  // one.
  settings_page_ = nullptr;
  if (index == 0) return std::make_unique<information_page>();
  if (index != 1) return nullptr;
  auto page = std::make_unique<launcher_settings_page>(displays_);
  page->run_update_check = run_update_check;
  page->show_language_dialog = show_language_dialog;
  page->language_count = language_count;
  settings_page_ = page.get();
  return page;
}

void launcher_dialog::open()
{
  tab_ = 0;
  page_ = create_page(tab_);
  if (page_) page_->open();
  displays_.refresh();
  start_text_ = system_text(88);
  start_enabled_ = false;
  timer_running_ = true;
}

void launcher_dialog::tick()
{
  if (!timer_running_ || !mounted_()) return;
  start_text_ = system_text(89);
  start_enabled_ = true;
  timer_running_ = false;
}

void launcher_dialog::select_tab(int index)
{
  // The page test lets a tab that has no page yet be opened even when its index is already
  // current.
  if (index == tab_ && page_) return;
  if (page_) page_->close();
  page_.reset();
  tab_ = index;
  page_ = create_page(index);
  if (page_) page_->open();
}

int launcher_dialog::command(int id)
{
  if (id == kLauncherQuit) return kLauncherQuit;
  if (id != launcher_ids::kStart || !start_enabled_) return 0;
  if (!displays_.lists.offered.empty()) return kLauncherStart;
  // No size can be shown: the settings are where to try another.
  select_tab(1);
  // With no size on offer, starting needs a yes; another answer leaves the launcher open on the
  // settings tab.
  return shell_desktop()->ask_yes_no(system_text(197), system_text(236)) == IDYES ? kLauncherStart : 0;
}

int launcher_dialog::page_result() const
{
  if (!page_ || !page_->ended) return 0;
  return kLauncherQuit;
}

void launcher_dialog::close()
{
  // Read before the reset below, which frees the page this pointer refers to.
  if (settings_page_) restart_requested_ = settings_page_->restart_requested;
  if (page_) page_->close();
  page_.reset();
  settings_page_ = nullptr;
  timer_running_ = false;
}
