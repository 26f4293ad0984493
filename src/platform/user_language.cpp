#include "platform/user_language.h"

#include <unicode/uloc.h>

#include <cstdlib>
#include <string>

std::uint16_t user_default_language_id()
{
  const char* value = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    value = std::getenv(name);
    if (value && *value) break;
  }
  if (!value || !*value) return 0;
  std::string locale(value);
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return 0;
  return static_cast<std::uint16_t>(uloc_getLCID(locale.c_str()));
}
