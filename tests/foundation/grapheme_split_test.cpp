/*
 * Checks how text is cut into graphemes and words, along with the small trimming and line-end
 * helpers. The walkers hand half-open begin and end offsets to a callback, whose return value
 * decides whether the walk goes on; the tests rebuild strings from those offsets and compare them.
 * Parameterized tests run under both settings of a shared ICU switch, so a test that turns it off
 * has to turn it on again for those that follow.
 */
#include "foundation/grapheme.h"
#include "foundation/text_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GRAPHEME::SSEGMENT;

// Runs each test body once with ICU and once with the built-in rules.
class GraphemeBoth : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { GRAPHEME::set_icu_usable(GetParam()); }
  // The switch outlives the test object, so without this the built-in rules would stay in force
  // for later tests.
  void TearDown() override { GRAPHEME::set_icu_usable(true); }
};

// Collects the walk as one string per grapheme. The length -1 reads up to the terminator, and
// returning true asks for the next segment.
std::vector<std::u16string> graphemes(const std::u16string& text)
{
  std::vector<std::u16string> out;
  GRAPHEME::for_each_grapheme(text.c_str(), -1, [&](SSEGMENT s) {
    out.push_back(text.substr(s.begin, s.end - s.begin));
    return true;
  });
  return out;
}

TEST_P(GraphemeBoth, ClustersMarksAndPairs)
{
  // U+1F600 takes two UTF-16 units, a surrogate pair, and has to come back as one grapheme. The
  // empty text expects no callback at all.
  const struct {
    std::u16string text;
    std::vector<std::u16string> expected;
  } cases[] = {
      {u"e\u0301x", {u"e\u0301", u"x"}},
      {u"a\U0001F600b", {u"a", u"\U0001F600", u"b"}},
      {u"\u304B\u3099", {u"\u304B\u3099"}},
      {u"ab", {u"a", u"b"}},
      {u"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(graphemes(c.text), c.expected);
}

// Plain units (Latin, kana, ideographs, full-width forms) are walked without
// the break iterator; the units around them still cluster as they should.
TEST(Grapheme, PlainUnitsBesideClusters)
{
  // Each row puts a plain unit next to a cluster, where a shortcut could cut too early. Regional
  // indicators join in twos, so three of them give a pair and a single one; "\r\n" stays whole
  // while a lone "\r" stands by itself.
  const struct {
    std::u16string text;
    std::vector<std::u16string> expected;
  } cases[] = {
      {u"\u65E5e\u0301\u672C", {u"\u65E5", u"e\u0301", u"\u672C"}},
      {u"a\r\nb\rc", {u"a", u"\r\n", u"b", u"\r", u"c"}},
      {u"\u30AB\u3099\uFF21", {u"\u30AB\u3099", u"\uFF21"}},
      {u"x\U0001F1EF\U0001F1F5\U0001F1FAy", {u"x", u"\U0001F1EF\U0001F1F5", u"\U0001F1FA", u"y"}},
      {u"\uAC00\u1100\u1161z", {u"\uAC00", u"\u1100\u1161", u"z"}},
      {u"\U0001F468\u200D\U0001F469a", {u"\U0001F468\u200D\U0001F469", u"a"}},
      {u"\uFF76\uFF9E\u3000", {u"\uFF76\uFF9E", u"\u3000"}},
  };
  for (const auto& c : cases) EXPECT_EQ(graphemes(c.text), c.expected) << c.expected.size();
}

TEST_P(GraphemeBoth, WalkResults)
{
  EXPECT_EQ(GRAPHEME::for_each_grapheme(nullptr, -1, {}), E_INVALIDARG);
  int calls = 0;
  // The callback returns false on its second call, so the walk ends with 100 and "c" is not
  // visited.
  EXPECT_EQ(GRAPHEME::for_each_grapheme(u"abc", 3, [&](SSEGMENT) { return ++calls < 2; }), 100);
  EXPECT_EQ(calls, 2);
  // With length 0 the callback is not reached; had it run, its false would have given 100 instead
  // of S_OK.
  EXPECT_EQ(GRAPHEME::for_each_grapheme(u"abc", 0, [](SSEGMENT) { return false; }), S_OK);
}

TEST(Grapheme, LeadingMarkWithoutIcu)
{
  GRAPHEME::set_icu_usable(false);
  // Marks with no base before them gather into one cluster instead of being dropped or split.
  EXPECT_EQ(graphemes(u"\u0301\u0302a"), (std::vector<std::u16string>{u"\u0301\u0302", u"a"}));
  GRAPHEME::set_icu_usable(true);
}

TEST(Grapheme, BaseCodePoint)
{
  // Status 100 says that more code points follow the base, as with "e" and its accent. A cluster
  // that begins with a mark has no base, so it gives code point 0 and E_FAIL, even when a letter
  // comes after the mark.
  const struct {
    std::u16string units;
    char32_t code_point;
    HRESULT status;
  } cases[] = {
      {u"a", U'a', S_OK},      {u"\U0001F600", U'\U0001F600', S_OK}, {u"e\u0301", U'e', 100},
      {u"\u0301e", 0, E_FAIL}, {u"\u0301\u0302", 0, E_FAIL},
  };
  for (const auto& c : cases) {
    const auto r = GRAPHEME::grapheme_base_code_point(c.units.data(), static_cast<int>(c.units.size()));
    EXPECT_EQ(r.code_point, c.code_point);
    EXPECT_EQ(r.status, c.status);
  }
  EXPECT_EQ(GRAPHEME::grapheme_base_code_point(nullptr, 1).status, E_INVALIDARG);
}

TEST_P(GraphemeBoth, Utf8Segments)
{
  const std::string text = "\xC3\xA9";
  std::vector<std::pair<int, int>> segments;
  GRAPHEME::for_each_grapheme_utf8(text.data(), text.data() + text.size(), [&](SSEGMENT s) {
    segments.emplace_back(s.begin, s.end);
    return true;
  });
  // The two bytes are the single letter U+00E9. ICU reports them as one segment from 0 to 2, the
  // built-in rules as one segment for each byte.
  const std::vector<std::pair<int, int>> expected =
      GetParam() ? std::vector<std::pair<int, int>>{{0, 2}} : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}};
  EXPECT_EQ(segments, expected);
}

// The split of a text written as a trace: plain graphemes as they are,
// line breaks as "|", escapes as "<closing:content>".
std::u16string trace(const std::u16string& text, HRESULT* result)
{
  // All the callbacks append to this one string, so it records the order of the calls as well as
  // their segments. The bracket callback maps an opening character to its closing one and returns
  // 0 for anything else.
  std::u16string out;
  *result = GRAPHEME::split_words(
      text.c_str(), -1,
      [&](SSEGMENT s) {
        out += text.substr(s.begin, s.end - s.begin);
        return true;
      },
      [&](SSEGMENT) {
        // The segment is ignored, so "\r\n", "\r" and "\n" each leave a single bar.
        out += u'|';
        return true;
      },
      [](int c) { return c == '['   ? ']'
                         : c == '{' ? '}'
                                    : 0; },
      [&](int closing, SSEGMENT s) {
        out += u'<';
        out += static_cast<char16_t>(closing);
        out += u':';
        out += text.substr(s.begin, s.end - s.begin);
        out += u'>';
        return true;
      });
  return out;
}

TEST_P(GraphemeBoth, SplitWordsEscapes)
{
  // A doubled opening bracket stands for the bracket itself. An escape left open still delivers
  // its content, but the result is 1. In "[a]]b" the escape ends at the second "]", which leaves
  // "a]" as content and "b" as plain text, and a line feed inside an escape is content, not a line
  // break.
  const struct {
    std::u16string text;
    std::u16string expected;
    HRESULT result;
  } cases[] = {
      {u"A[ff]B", u"A<]:ff>B", S_OK}, {u"A[[B", u"A[B", S_OK},
      {u"A[ff", u"A<]:ff>", 1},       {u"a\r\nb\rc\nd", u"a|b|c|d", S_OK},
      {u"{0A}x", u"<}:0A>x", S_OK},   {u"[a]]b", u"<]:a]>b", S_OK},
      {u"[a\nb]", u"<]:a\nb>", S_OK}, {u"", u"", S_OK},
  };
  for (const auto& c : cases) {
    HRESULT r = E_FAIL;
    EXPECT_EQ(trace(c.text, &r), c.expected) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(r, c.result);
  }
}

TEST(Grapheme, SplitWordsStopsAndRejectsNull)
{
  EXPECT_EQ(GRAPHEME::split_words(nullptr, -1, {}, {}, {}, {}), E_INVALIDARG);
  EXPECT_EQ(GRAPHEME::split_words(u"ab", -1, [](SSEGMENT) { return false; }, {}, {}, {}), 100);
  // Empty callbacks are allowed: the walk passes over what they would have received and still
  // reaches the end.
  EXPECT_EQ(GRAPHEME::split_words(u"a[b]", -1, {}, {}, {}, {}), S_OK);
}

// Bool() supplies false and true, which SetUp passes to the ICU switch.
INSTANTIATE_TEST_SUITE_P(IcuAndBuiltin, GraphemeBoth, ::testing::Bool());

TEST(TextUtils, TrimAndLineEnds)
{
  EXPECT_EQ(trim_wstring(u"  ab c\t", -1), u"ab c");
  EXPECT_EQ(trim_wstring(u"   ", -1), u"");
  EXPECT_EQ(trim_wstring(nullptr, -1), u"");
  // Length 3 covers only " a ", so the "b" behind it is not seen.
  EXPECT_EQ(trim_wstring(u" a b ", 3), u"a");
  EXPECT_EQ(normalize_line_ends(u"a\rb\nc\r\nd", -1), u"a\r\nb\r\nc\r\nd");
  // Two line feeds in a row stay two line ends; they are not merged.
  EXPECT_EQ(normalize_line_ends(u"\n\n", -1), u"\r\n\r\n");
  EXPECT_EQ(normalize_line_ends(nullptr, -1), u"");
}

TEST(TextUtils, TrimRightSpacesKeepsLeadingAndInnerBlanks)
{
  // The ideographic space U+3000 counts as a blank, like the tab and the line ends.
  const struct {
    std::u16string text;
    std::u16string trimmed;
  } cases[] = {
      {u" a b  ", u" a b"}, {u"   ", u""}, {u"", u""}, {u"ab\t\u3000\r\n", u"ab"}, {u"ab", u"ab"},
  };
  for (const auto& c : cases) {
    // The function trims in place, so it works on a copy of the const row.
    std::u16string text = c.text;
    trim_right_spaces(text);
    EXPECT_EQ(text, c.trimmed);
  }
}

TEST_P(GraphemeBoth, PrintableSegments)
{
  // A tab turns into a blank and the control character U+0007 vanishes. The walk has to continue
  // after the dropped one, or "y" would be missing from the result.
  const struct {
    std::u16string text;
    std::u16string expected;
  } cases[] = {
      {u"ab\tcd", u"ab cd"},
      {u"x\u0007y", u"xy"},
      {u"\u3042\U0001F600", u"\u3042\U0001F600"},
  };
  for (const auto& c : cases) {
    std::u16string out;
    GRAPHEME::for_each_grapheme(c.text.c_str(), -1, [&](SSEGMENT s) {
      return append_printable_segment(std::u16string_view(c.text).substr(s.begin, s.end - s.begin), out);
    });
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
