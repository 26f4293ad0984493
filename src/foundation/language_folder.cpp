#include "foundation/language_folder.h"

#include <mutex>

namespace {

struct folder_t {
  std::mutex lock;
  std::u16string folder = u"lang_en-US";
};

folder_t& state()
{
  static folder_t s;
  return s;
}

}  // namespace

std::u16string current_language_folder()
{
  std::lock_guard guard(state().lock);
  return state().folder;
}

void set_current_language_folder(std::u16string folder)
{
  std::lock_guard guard(state().lock);
  state().folder = std::move(folder);
}
