/*
 * Keeps the current language's folder and tag in function-local statics behind one lock. Getters
 * return copies made under that lock, so a caller's string stays unaffected when another thread
 * sets a new value.
 */
#include "foundation/language_folder.h"

#include <mutex>

namespace {
std::mutex g_lock;
std::u16string& folder()
{
  static std::u16string f = u"lang_en-US";
  return f;
}
std::u16string& tag()
{
  static std::u16string t;
  return t;
}
}  // namespace

std::u16string current_language_folder()
{
  std::lock_guard guard(g_lock);
  return folder();
}

void set_current_language_folder(std::u16string value)
{
  std::lock_guard guard(g_lock);
  folder() = std::move(value);
}

std::u16string current_language_tag()
{
  std::lock_guard guard(g_lock);
  return tag();
}

void set_current_language_tag(std::u16string value)
{
  std::lock_guard guard(g_lock);
  tag() = std::move(value);
}
