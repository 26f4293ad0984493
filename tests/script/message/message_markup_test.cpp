/*
 * Checks the markup helpers on plain strings, with no window or device. SplitScriptText cuts
 * script text into lines, NormaliseBacklogLines rewrites a whole page in place, and the remaining
 * helpers clean, measure or test one line. Pages are tested as a whole, since how one line is
 * treated depends on the others.
 */
#include "script/message/message_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace message_markup;
using Lines = std::vector<std::u16string>;

TEST(MessageMarkup, SplitsAtEveryLineBreakAndDropsBraceEscapes)
{
  EXPECT_EQ(SplitScriptText(u"one\r\ntwo\rthree\n\nfour"), (Lines{u"one", u"two", u"three", u"four"}));
  EXPECT_EQ(SplitScriptText(u"{1F}ab{}c{zz}"), (Lines{u"abc{zz}"}));
  // Empty text still yields one empty line, while text made of nothing but breaks yields no line.
  EXPECT_EQ(SplitScriptText(u""), (Lines{u""}));
  EXPECT_EQ(SplitScriptText(u"\r\n\n"), Lines{});
}

TEST(MessageMarkup, NormalisesBacklogLines)
{
  struct Case {
    const char* what;
    Lines in, out;
  };
  // More than three lines are folded around the longest: those before it and those after it are
  // each joined with " []". Of two nine-character lines the first counts as the longest. Four
  // lines lose their blank ones, three keep them.
  const Case cases[] = {
      {"marks anywhere", {u"1+2 done!", u"*@x"}, {u"12 done", u"x"}},
      {"ampersand marks repeat", {u"&a&-bX*", u"&*y"}, {u"X", u""}},
      {"longest in the middle",
       {u"abc", u"123456789", u"abcd[]", u"987654321", u"xy"},
       {u"abc", u"123456789", u"abcd []987654321 []xy"}},
      {"longest first", {u"123456789", u"a", u"b", u"c"}, {u"123456789", u"a []b []c"}},
      {"longest last", {u"a", u"b", u"c", u"123456789"}, {u"a []b []c", u"123456789"}},
      {"two blank of four", {u"a", u"  \t", u"b", u"[ff0000]"}, {u"a", u"b"}},
      {"three stay", {u"a", u"", u"b"}, {u"a", u"", u"b"}},
  };
  for (const Case& c : cases) {
    Lines lines = c.in;
    NormaliseBacklogLines(lines, u"");
    EXPECT_EQ(lines, c.out) << c.what;
  }
}

TEST(MessageMarkup, CleanFormKeepsTheLeadingColour)
{
  const std::u16string blanks = u"\u3000";
  EXPECT_EQ(CleanBacklogLine(u"\u3000[ff0000]word[]\u3000", blanks), u"[ff0000]word");
  EXPECT_EQ(CleanBacklogLine(u"[a][b]x", blanks), u"[b]x");
  EXPECT_EQ(CleanBacklogLine(u"[open x", blanks), u"[open x");
  EXPECT_EQ(CleanBacklogLine(u"[]", blanks), u"");
  EXPECT_TRUE(IsBlankLine(u"\u3000 [00ff00]", blanks));
  EXPECT_FALSE(IsBlankLine(u"\u3000x", blanks));
  for (const char16_t* line : {u"\u3000", u"\u00A0\t", u"\u2003[]\u205F"})
    EXPECT_TRUE(IsBlankLine(line, u"")) << "Unicode spaces are blank without a blank set";
}

TEST(MessageMarkup, LongLinesAreHandledOnTheirFirstCharacters)
{
  const std::u16string long_line(100000, u'a');
  EXPECT_EQ(VisibleLength(long_line), kMarkupTextLimit);
  // The third line is longer, but both reach kMarkupTextLimit, so the first counts as the longest
  // and stays whole.
  Lines lines{long_line, std::u16string(100000, u'*') + u"b", long_line + u"!", u"c"};
  NormaliseBacklogLines(lines, u"");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], long_line);
  EXPECT_EQ(lines[1], u"b []" + std::u16string(kMarkupTextLimit, u'a') + u" []c");
}
