#pragma once
// The information page's browser lives in a module beside the program, which
// the launcher opens when the page is first shown: WebKit is large and slow to
// link, and neither the game nor a start without the launcher needs it.
#include "shell/web_view.h"

#include <string>

class information_view_maker_t;

// The module's file, looked for only in the program's own folder.
inline constexpr char kBrowserModuleFile[] = "libgame_browser.so";

// The module's one entry point: a new browser packed into the container (a
// GtkBox), filling it; the caller owns it.
extern "C" web_view* new_information_browser(void* container);

// The module at one path, opened at the first view asked of it and kept open
// for the rest of the run (the toolkit's types it registers stay in use).
class browser_module {
 public:
  explicit browser_module(std::string path);
  // A browser in the container. When the module cannot be opened, null (the
  // page then says so); the failure is logged once.
  std::unique_ptr<web_view> make_view(void* container);

 private:
  std::string path_;
  bool tried_ = false;
  web_view* (*entry_)(void*) = nullptr;
};

// The maker the program installs for the launcher: the module beside it.
information_view_maker_t& module_browser_views();
