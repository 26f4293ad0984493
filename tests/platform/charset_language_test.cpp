#include "platform/charset_language.h"

#include <gtest/gtest.h>

#include <string>

// The face look-up and the font dialog both ask this one map; the dialog
// once listed Western faces for a Hangul font.
TEST(CharsetLanguage, EachCharacterSetWritesItsLanguage)
{
  struct row {
    int charset;
    const char* language;  // null: no particular language
  };
  const row rows[] = {
      {0, nullptr},    // Western
      {1, nullptr},    // the system's default
      {2, nullptr},    // symbol
      {128, "ja"},     // Shift-JIS
      {129, "ko"},     // Hangul
      {134, "zh-cn"},  // GB2312
      {136, "zh-tw"},  // Big5
      {161, nullptr},  // Greek
      {204, nullptr},  // Cyrillic
      {255, nullptr},  // OEM
  };
  for (const row& r : rows) {
    const char* language = charset_language(r.charset);
    if (!r.language)
      EXPECT_EQ(language, nullptr) << r.charset;
    else
      EXPECT_EQ(std::string(language ? language : "(none)"), r.language) << r.charset;
  }
}
