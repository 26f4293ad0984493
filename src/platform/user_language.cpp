/*
 * Reduces the first non-empty locale variable to language and country, and has ICU map that to a
 * Windows language id.
 */
#include "platform/user_language.h"

#include <unicode/uloc.h>

#include <cstdlib>
#include <string>

std::uint16_t user_default_language_id()
{
  const char* value = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    value = std::getenv(name);
    // A variable set to an empty string counts as unset, and the next one is tried.
    if (value && *value) break;
  }
  if (!value || !*value) return 0;
  std::string locale(value);
  // Drops the encoding and modifier: "de_DE.UTF-8@euro" becomes "de_DE".
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return 0;
  // A bare language ("ja") names its usual country, as the language table
  // lists languages by country ("ja_JP").
  char country[ULOC_COUNTRY_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getCountry(locale.c_str(), country, int32_t(sizeof country), &status);
  if (U_SUCCESS(status) && country[0] == 0) {
    char likely[ULOC_FULLNAME_CAPACITY] = {};
    char language[ULOC_LANG_CAPACITY] = {};
    uloc_addLikelySubtags(locale.c_str(), likely, int32_t(sizeof likely), &status);
    uloc_getLanguage(likely, language, int32_t(sizeof language), &status);
    uloc_getCountry(likely, country, int32_t(sizeof country), &status);
    // "ja" expands to "ja_Jpan_JP" and is rebuilt without the script as "ja_JP". If any step
    // fails, the locale stays as it was.
    if (U_SUCCESS(status) && language[0] != 0 && country[0] != 0) locale = std::string(language) + "_" + country;
  }
  return static_cast<std::uint16_t>(uloc_getLCID(locale.c_str()));
}
