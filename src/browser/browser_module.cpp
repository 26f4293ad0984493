#include "browser/browser_module.h"

#include "foundation/log.h"
#include "platform/file_system.h"
#include "platform/module.h"

#include <dlfcn.h>

#include <utility>

namespace {

// What the page has when the module is missing: an empty tab.
class null_web_view final : public web_view {
 public:
  void connect(web_events*) override {}
  void navigate(const std::string&) override {}
  bool zoom(int&) override { return false; }
  bool set_zoom(int) override { return false; }
  bool busy() override { return false; }
  void paint_background_black() override {}
  float density_scale() override { return 1.0f; }
};

}  // namespace

browser_module::browser_module(std::string path) : path_(std::move(path)) {}

std::unique_ptr<web_view> browser_module::make_view(void* container)
{
  if (!tried_) {
    tried_ = true;
    void* handle = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) entry_ = reinterpret_cast<web_view* (*)(void*)>(::dlsym(handle, "new_information_browser"));
    if (!entry_) debug_log("information page: no browser (%s)", handle ? "no entry point" : ::dlerror());
  }
  if (!entry_) return std::make_unique<null_web_view>();
  return std::unique_ptr<web_view>(entry_(container));
}

std::unique_ptr<web_view> make_module_browser_view(void* container)
{
  static browser_module module(native_fs::native_path(program_folder()) + kBrowserModuleFile);
  return module.make_view(container);
}
