/*
 * Finds a window's text by section and key in a JSON table and falls back to the Japanese text the
 * caller supplies. Both public functions go through text_in and differ only in where the root
 * object comes from: the game's own table or a document passed in.
 */
#include "shell/window_text.h"

#include "foundation/archives.h"
#include "foundation/log.h"
#include "shell/local_text_sections.h"

#include <mutex>
#include <set>

namespace {

// A text that is not there is reported once per window and key.
void report_missing(std::string_view window, std::string_view key)
{
  static std::mutex lock;
  static std::set<std::string, std::less<>> reported;
  std::string name = std::string(window) + "." + std::string(key);
  {
    // The set is shared by all callers, so it is guarded; the lock is released before the logging.
    std::lock_guard guard(lock);
    if (!reported.insert(name).second) return;
  }
  debug_log("Warning: %s: %s: no text in this language; the Japanese text is shown.", "local.json", name.c_str());
}

std::u16string text_in(const picojson::object* root, std::string_view window, std::string_view key,
                       std::u16string_view japanese)
{
  // Every failure, from a null root to a value that does not decode, falls through to the same
  // report and fallback. The type is tested before each get, which picojson requires.
  if (root) {
    const auto section = root->find(std::string(window));
    if (section != root->end() && section->second.is<picojson::object>()) {
      const picojson::object& texts = section->second.get<picojson::object>();
      const auto found = texts.find(std::string(key));
      std::u16string text;
      bool is_null = false;
      std::int32_t hr = 0;
      if (found != texts.end() && found->second.is<std::string>() &&
          local_text::decode_value(found->second, &text, &is_null, &hr))
        return text;
    }
  }
  report_missing(window, key);
  return std::u16string(japanese);
}

}  // namespace

std::u16string window_text(std::string_view window, std::string_view key, std::u16string_view japanese)
{
  // The table is read once: not while the archives are still mounting.
  return text_in(archives_mounted() ? local_text::local_json_root() : nullptr, window, key, japanese);
}

std::u16string window_text_in(const picojson::value* document, std::string_view window, std::string_view key,
                              std::u16string_view japanese)
{
  // A null document or one whose top value is no object is treated like an empty table.
  const bool is_object = document && document->is<picojson::object>();
  return text_in(is_object ? &document->get<picojson::object>() : nullptr, window, key, japanese);
}
