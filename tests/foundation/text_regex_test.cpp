/*
 * Checks the narrow and wide regex wrappers: match must cover the whole text, replace works on
 * each hit inside it, and a bad pattern throws from the constructor.
 */
#include "foundation/text_regex.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TextRegex, NarrowMatchesTheWholeTextAndReadsGroupsAsMatchResultsDo)
{
  struct row {
    const char* pattern;
    bool ignore_case;
    const char* text;
    bool matches;
    const char* group1;
    const char* group2;
  };
  // "ab" fails on "xab" because a partial hit is no match. A group that took no part, such as (a)
  // when "b" matched, reads as empty, and so does a group number the pattern lacks, as with \d+.
  const row rows[] = {
      {R"(^\s*(Left|Right)\s+(.+)$)", true, "  left Shift", true, "left", "Shift"},
      {R"(^\s*(Left|Right)\s+(.+)$)", false, "left Shift", false, "", ""},
      {R"((a)|(b))", false, "b", true, "", "b"},
      {R"(ab)", false, "xab", false, "", ""},
      {R"(\d+)", false, "12", true, "", ""},
  };
  for (const row& r : rows) {
    const auto m = narrow_regex(r.pattern, r.ignore_case).match(r.text);
    ASSERT_EQ(m.has_value(), r.matches) << r.pattern << " / " << r.text;
    if (!m) continue;
    EXPECT_EQ(m->str(0), r.text) << r.pattern;
    EXPECT_EQ(m->str(1), r.group1) << r.pattern;
    EXPECT_EQ(m->str(2), r.group2) << r.pattern;
  }
}

TEST(TextRegex, WideMatchesAndReplaces)
{
  const wide_regex re(L"(.*)\u3002(.*)");
  const auto m = re.match(L"\u65e5\u3002x");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->str(1), L"\u65e5");
  EXPECT_EQ(m->str(2), L"x");
  EXPECT_FALSE(re.match(L"no stop"));
  // The line break and the two blanks after it form one hit, so a single blank replaces all four
  // characters.
  EXPECT_EQ(wide_regex(L"[\\r\\n]+ *").replace(L"a\r\n  b\nc", L" "), L"a b c");
}

TEST(TextRegex, APatternThatDoesNotCompileThrowsARuntimeError)
{
  EXPECT_THROW(narrow_regex("(unclosed"), std::runtime_error);
  EXPECT_THROW(wide_regex(L"[z-a]"), std::runtime_error);
}

}  // namespace
