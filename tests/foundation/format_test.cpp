/*
 * Compares finished strings from the wide, UTF-8 and ANSI formatters with what each pattern should
 * give. The unchecked functions trust the pattern to match its arguments, while the checked ones
 * compare each conversion with the argument it would take and print it unchanged when they
 * disagree. Most cases sit in tables whose rows are formatted while the table is built and
 * compared in a loop afterwards, so one wrong row does not hide the next. The locale test changes
 * process-wide state and puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>

#include "foundation/format.h"

namespace {

TEST(Format, WideFormatsFollowTheOriginalConventions)
{
  struct row {
    std::u16string got;
    std::u16string want;
  };
  // This is above 2147483647, the largest signed 32-bit value, so reading it as signed would print
  // a negative number.
  const std::uint32_t dword = 4000000000u;
  const std::int64_t big = -1234567890123LL;
  // The short forms cut their argument: 70000 - 65536 = 4464 for %hd and %hu, and 300 - 256 = 44
  // for %hhd. -2.25 is an exact tie and rounds to the even digit, -2.2. Unknown conversions, %n
  // among them, come out as text.
  const row rows[] = {
      {format_wide(u"%s|%S", u"wide", "narrow"), u"wide|narrow"},
      {format_wide(u"%hs|%ls|%ws", "n", u"w", u"w2"), u"n|w|w2"},
      {format_wide(u"%c%C%hc%lc", u'\u65e5', 'a', 'b', u'c'), u"\u65e5abc"},
      {format_wide(u"%lu %ld %I64d %I32u %lld", dword, -5, big, 7u, big),
       u"4000000000 -5 -1234567890123 7 -1234567890123"},
      {format_wide(u"%zu %Iu", std::size_t{12}, std::size_t{13}), u"12 13"},
      {format_wide(u"[%5d][%-5d][%05d][%+d][% d][%.3d]", 42, 42, 42, 42, 42, 7),
       u"[   42][42   ][00042][+42][ 42][007]"},
      {format_wide(u"%x %X %#x %#o %o", 255, 255, 255, 8, 0), u"ff FF 0xff 010 0"},
      {format_wide(u"%*d|%-*d|%.*s", 4, 1, 3, 2, 2, u"abc"), u"   1|2  |ab"},
      {format_wide(u"%hd %hu %hhd", 70000, 70000, 300), u"4464 4464 44"},
      {format_wide(u"%.2f %e %g %5.1f", 3.14159, 12345.678, 0.0001, -2.25), u"3.14 1.234568e+04 0.0001  -2.2"},
      {format_wide(u"%08x", 0xBEEFu), u"0000beef"},
      {format_wide(u"%p", reinterpret_cast<const void*>(std::uintptr_t{0xABCDEF})), u"0000000000ABCDEF"},
      {format_wide(u"100%% %s", static_cast<const char16_t*>(nullptr)), u"100% (null)"},
      {format_wide(u"%n|%k|%"), u"%n|%k|%"},
      {format_wide(u"%.0d|%.0s", 0, u"abc"), u"|"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want);
}

TEST(Format, NarrowFormatsSwapTheTextWidths)
{
  // In a narrow pattern %s takes bytes and %S takes UTF-16, the reverse of a wide pattern; U+672C
  // becomes the bytes E6 9C AC.
  EXPECT_EQ(format_utf8("%s %S %ls", "\xe6\x97\xa5", u"\u672c", u"x"), "\xe6\x97\xa5 \xe6\x9c\xac x");
  EXPECT_EQ(format_utf8("%lu:%s: error. %s(%d)", 5u, "f", "Buf error", -5), "5:f: error. Buf error(-5)");
  // The precision cuts before the width pads: "xyz" becomes "xy" and then gets four blanks in
  // front.
  EXPECT_EQ(format_ansi("%-6s|%6.2s|", "ab", "xyz"), "ab    |    xy|");
}

TEST(Format, RealNumbersIgnoreTheProcessLocale)
{
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C.UTF-8");
  EXPECT_EQ(format_wide(u"%.1f", 2.5), u"2.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Format, CheckedPatternsPrintUnmatchedConversionsAsTheyStand)
{
  struct row {
    std::u16string got;
    std::u16string want;
  };
  // A conversion without a fitting argument stays as text, as in "%s and %s" with one argument.
  // The last row checks only the size, so that a huge width cannot ask for a huge string.
  const row rows[] = {
      {format_checked(u"%s got %d gold", u"Ann", 12), u"Ann got 12 gold"},
      {format_checked(u"%s and %s", u"one"), u"one and %s"},
      {format_checked(u"%d%%", u"text"), u"%d%"},
      {format_checked(u"%n%p%s", u"x"), u"%n%p%s"},
      {format_checked(u"%*d", 5), u"%*d"},
      {format_checked(u"%5.1f|%u", 2.25, 3u), u"  2.2|3"},
      {format_checked(u"%S|%s", std::string("n"), std::u16string(u"w")), u"n|w"},
      {format_checked(u"%d %s", u"a", 1), u"%d %s"},
      {format_checked(u"tail %"), u"tail %"},
      {format_checked(u"%999999999999d", 1).size() <= (1u << 20) + 1 ? u"ok" : u"huge", u"ok"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want);
  EXPECT_EQ(format_checked(std::string_view("%s=%d"), "k", -3), "k=-3");
}

TEST(Format, OutputIsBoundedByTheLimit)
{
  std::u16string out;
  const tobiro::format::arg args[] = {tobiro::format::arg(u"abcdefgh")};
  // The limit counts the whole output: "[" and "abcd" fill the five units, so the closing bracket
  // is dropped.
  EXPECT_EQ(tobiro::format::format_checked_to(out, 5, u"[%s]", args), 5u);
  EXPECT_EQ(out, u"[abcd");
}

}  // namespace
