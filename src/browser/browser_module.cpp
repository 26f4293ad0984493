/*
 * Loads the browser module at the first request for a view and makes views through the entry point
 * it finds there.
 */
#include "browser/browser_module.h"

#include "foundation/log.h"
#include "platform/file_system.h"
#include "platform/module.h"
#include "shell/information_view_maker.h"

#include <dlfcn.h>

#include <utility>

browser_module::browser_module(std::string path) : path_(std::move(path)) {}

std::unique_ptr<web_view> browser_module::make_view(void* container)
{
  if (!tried_) {
    // Set before the attempt, so a failed load is neither repeated nor logged again.
    tried_ = true;
    void* handle = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) entry_ = reinterpret_cast<web_view* (*)(void*)>(::dlsym(handle, "new_information_browser"));
    // dlerror is asked only when the open itself failed.
    if (!entry_) debug_log("information page: no browser (%s)", handle ? "no entry point" : ::dlerror());
  }
  if (!entry_) return nullptr;
  return std::unique_ptr<web_view>(entry_(container));
}

namespace {

class module_views final : public information_view_maker_t {
 public:
  bool makes_views() override { return true; }
  std::unique_ptr<web_view> make(void* container) override
  {
    // Static, so the path is worked out once and later views share the loaded module.
    static browser_module module(native_fs::native_path(program_folder()) + kBrowserModuleFile);
    return module.make_view(container);
  }
};

}  // namespace

information_view_maker_t& module_browser_views()
{
  static module_views views;
  return views;
}
