/*
 * Loads libcurl at run time, fills one static table with the addresses of its entries and hands
 * out that table or null. The outcome is kept in a function-local static, so a failed attempt is
 * not repeated: later callers get null again.
 */
#include "foundation/curl_library.h"

#include "foundation/log.h"
#include "platform/module.h"

namespace {

// The library's file by its ABI name, as the linker would have recorded it.
constexpr char kCurlFile[] = "libcurl.so.4";

template <class Entry>
bool find(HMODULE module, const char* name, Entry& entry)
{
  // The type is deduced from the field being filled and the cast checks nothing, so name and field
  // must belong to the same function.
  entry = reinterpret_cast<Entry>(GetProcAddress(module, name));
  return entry != nullptr;
}

const curl_library* open_curl()
{
  static curl_library library;
  HMODULE module = LoadSystemLibrary(kCurlFile);
  decltype(&::curl_global_init) global_init = nullptr;
  // The chain stops at the first missing name and leaves the later fields null, which is why the
  // table is given out only when complete.
  const bool complete =
      module && find(module, "curl_global_init", global_init) && find(module, "curl_easy_init", library.easy_init) &&
      find(module, "curl_easy_cleanup", library.easy_cleanup) && find(module, "curl_easy_reset", library.easy_reset) &&
      find(module, "curl_easy_setopt", library.easy_setopt) &&
      find(module, "curl_easy_perform", library.easy_perform) &&
      find(module, "curl_easy_getinfo", library.easy_getinfo) &&
      find(module, "curl_slist_append", library.slist_append) &&
      find(module, "curl_slist_free_all", library.slist_free_all) && find(module, "curl_url", library.url) &&
      find(module, "curl_url_cleanup", library.url_cleanup) && find(module, "curl_url_get", library.url_get) &&
      find(module, "curl_url_set", library.url_set) && find(module, "curl_free", library.free);
  if (!complete) {
    debug_log("network: %s cannot be used (%s)", kCurlFile, module ? "an entry is missing" : "not found");
    if (module) FreeLibrary(module);
    return nullptr;
  }
  // libcurl wants its global initialisation before its other calls, so it runs before any caller
  // can see the table.
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    debug_log("network: %s did not start", kCurlFile);
    return nullptr;
  }
  return &library;
}

}  // namespace

// Opened once, on the first caller's thread, and kept for the rest of the run.
const curl_library* curl()
{
  static const curl_library* const library = open_curl();
  return library;
}
