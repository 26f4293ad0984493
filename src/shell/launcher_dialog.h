#pragma once
// The launcher: before the game window exists, two tabs (the information
// page and the settings page) and a start button that becomes usable once
// every archive is mounted. It ends with 1 (start the game) or 2 (end the
// program).
#include "shell/config_page.h"
#include "shell/launcher_displays.h"

#include <functional>
#include <memory>

class launcher_settings_page;

namespace launcher_ids {
constexpr int kStart = 1, kTabs = 1270;
}

// The launcher's results.
constexpr int kLauncherStart = 1, kLauncherQuit = 2;

class launcher_dialog {
 public:
  // `mounted` tells whether every archive has finished mounting.
  launcher_dialog(launcher_displays& displays, std::function<bool()> mounted);
  ~launcher_dialog();
  launcher_dialog(const launcher_dialog&) = delete;
  launcher_dialog& operator=(const launcher_dialog&) = delete;

  // Opens the first tab, builds the display lists and disables the start
  // button while the archives mount.
  void open();
  // The 100 ms timer of the start button, while it runs.
  bool timer_running() const { return timer_running_; }
  void tick();
  // Closes the current page and opens the page of another tab.
  void select_tab(int index);
  // Button 1 (start), 2 and the close box; the result the launcher ends
  // with, or 0 while it stays open. A page that ended itself ends it too.
  int command(int id);
  // After an action on the current page: the result when the page ended
  // the launcher, else 0.
  int page_result() const;
  void close();

  int tab() const { return tab_; }
  config_page* page() const { return page_.get(); }
  const std::u16string& start_text() const { return start_text_; }
  bool start_enabled() const { return start_enabled_; }
  // The settings page asked for a restart in a new language.
  bool restart_requested() const { return restart_requested_; }

  // What the settings page runs; tests give their own.
  std::function<int()> run_update_check;
  std::function<int()> show_language_dialog;
  std::size_t language_count = 0;

 private:
  std::unique_ptr<config_page> create_page(int index);

  launcher_displays& displays_;
  std::function<bool()> mounted_;
  int tab_ = 0;
  std::unique_ptr<config_page> page_;
  // The current page when it is the settings page.
  launcher_settings_page* settings_page_ = nullptr;
  std::u16string start_text_;
  bool start_enabled_ = false;
  bool timer_running_ = false;
  bool restart_requested_ = false;
};
