/*
 * Checks reference-counted string handles and the conversions between narrow, UTF-8 and wide text.
 * The RefString tests compare block() pointers to see whether handles share storage or hold none,
 * and compare hashes with a second computation of the same rule. The StringCast tests cover the
 * int length limit, whole-string conversion and the call that only measures. The ANSI conversions
 * depend on the thread's code page, so the test sets it before using them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/string_cast.h"
#include "foundation/string_t.h"
#include "platform/code_page.h"

namespace {

using tobiro::astring_t;
using tobiro::u8string_t;
using tobiro::wstring_t;

TEST(RefString, EmptyIsTheNullHandle)
{
  const astring_t from_empty("");
  const astring_t from_null(static_cast<const char*>(nullptr));
  // The source text is not empty here; the length of 0 alone must give the null handle.
  const wstring_t from_zero_length(u"abc", 0);
  for (const void* block : {from_empty.block(), from_null.block(), from_zero_length.block()}) EXPECT_EQ(block, nullptr);
  // A null handle still yields a readable, terminated text, so callers need no null check before
  // using c_str().
  EXPECT_STREQ(from_null.c_str(), "");
  EXPECT_EQ(from_null.length(), 0u);
  EXPECT_TRUE(from_null.empty());
  EXPECT_EQ(wstring_t::allocate(0).block(), nullptr);
}

TEST(RefString, CopiesShareOneBlock)
{
  astring_t a("shared");
  astring_t b = a;
  EXPECT_EQ(a.block(), b.block());
  EXPECT_EQ(a.use_count(), 2);
  // Releasing one handle drops only its share: the count falls from 2 to 1 and the text lives on
  // through b.
  a.release();
  EXPECT_STREQ(b.c_str(), "shared");
  EXPECT_EQ(b.use_count(), 1);
  astring_t c = std::move(b);
  EXPECT_EQ(b.block(), nullptr);
  EXPECT_STREQ(c.c_str(), "shared");
}

TEST(RefString, PointerAndLengthAndTruncate)
{
  const astring_t abc = tobiro::counted_string_make("abcdef", 3);
  EXPECT_STREQ(abc.c_str(), "abc");
  EXPECT_EQ(wstring_t::make_wide(u"xyz", -1).view(), u"xyz");
  EXPECT_EQ(abc.length(), 3u);

  wstring_t w = wstring_t::allocate(5);
  // Six units fill the five allocated and the terminator's place: x, y, 0, z, z, 0. truncate(-1)
  // then cuts at the first zero, which gives length 2.
  std::char_traits<char16_t>::copy(w.data(), u"xy\0zz", 6);
  w.truncate(-1);
  EXPECT_EQ(w.view(), u"xy");
  // Cutting to 0 gives up the block, which keeps the rule that an empty string has none.
  w.truncate(0);
  EXPECT_EQ(w.block(), nullptr);
}

std::uint32_t fnv_sampled(const std::vector<std::uint32_t>& values)
{
  std::uint32_t h = 2166136261u;
  // The step keeps the samples to ten at most. The 26 units of long_text give step 3, so indexes
  // 0, 3, up to 24 are read, and the last unit at 25 does not count.
  const std::size_t step = values.size() / 10 + 1;
  for (std::size_t i = 0; i < values.size(); i += step) h = (h * 16777619u) ^ values[i];
  return h;
}

TEST(RefString, CachedSampledHash)
{
  EXPECT_EQ(astring_t().hash(), 2166136261u);
  EXPECT_EQ(wstring_t().hash(), 2166136261u);
  // Narrow elements are signed; every s-th element is sampled (s = length/10 + 1).
  EXPECT_EQ(astring_t("a\xe9").hash(), fnv_sampled({'a', 0xFFFFFFE9u}));
  // UTF-8 elements are unsigned, so 0xC3 and 0xA9 enter the hash without the sign extension seen
  // above.
  EXPECT_EQ(u8string_t(u8"a\u00e9").hash(), fnv_sampled({'a', 0xC3, 0xA9}));
  const std::u16string long_text = u"0123456789abcdefghijKLMNO\u65e5";
  std::vector<std::uint32_t> units(long_text.begin(), long_text.end());
  EXPECT_EQ(wstring_t(long_text.c_str()).hash(), fnv_sampled(units));

  // A computed 0 is stored as 1 (this pair of units hashes to 0).
  const wstring_t zero_hash(u"\u4F11\u6C0A");
  EXPECT_EQ(fnv_sampled({0x4F11, 0x6C0A}), 0u);
  EXPECT_EQ(zero_hash.hash(), 1u);
  EXPECT_EQ(zero_hash.hash(), 1u);
}

TEST(StringCast, NegativeLengthsThrowWithTheDirectionsMessage)
{
  try {
    tobiro::string_cast_t<char16_t, char>::work_t<int> view("abc", -5);
    FAIL() << "no throw";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "string_cast_t<wchar_t,char>::work_t<R> length limit is std::numeric_limits<int>::max().");
  }
  const tobiro::string_cast_t<char8_t, char16_t>::work_t<int> view(u"abc", 3);
  try {
    // The call operator measures a new source length and throws the "size limit" text, while the
    // constructor above throws the "length limit" one.
    view(nullptr, -1);
    FAIL() << "no throw";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "string_cast_t<char8_t,wchar_t>::work_t<R> size limit is std::numeric_limits<int>::max().");
  }
}

TEST(StringCast, WholeStringConversions)
{
  const u8string_t japanese(u8"\u65e5\u672c\u8a9e");
  const wstring_t wide = tobiro::utf8_to_wstring_t(japanese);
  EXPECT_EQ(wide.length(), 3u);
  EXPECT_EQ(wide.view(), u"\u65e5\u672c\u8a9e");
  EXPECT_EQ(tobiro::wide_to_utf8_string_t(wide.view()).length(), 9u);
  EXPECT_EQ(tobiro::utf8_to_wstring_t(u8string_t()).block(), nullptr);

  set_thread_ansi_code_page(1252);
  const astring_t ansi("Caf\xe9");
  const wstring_t ansi_wide = tobiro::ansi_to_wstring_t(ansi);
  EXPECT_EQ(ansi_wide.view(), u"Caf\u00e9");
  EXPECT_STREQ(tobiro::wide_to_ansi_string_t(ansi_wide.c_str(), ansi_wide.length()).c_str(), "Caf\xe9");
  EXPECT_EQ(tobiro::ansi_to_utf8_std_string("Caf\xe9"), "Caf\xc3\xa9");
  EXPECT_STREQ(tobiro::utf8_to_ansi_string_t(u8string_t(u8"na\u00efve")).c_str(), "na\xefve");

  const tobiro::string_cast_t<char16_t, char8_t>::work_t<int> measure(u8"\u65e5\u672c", 6);
  // A null target of size 0 asks only for the needed count: six bytes hold two characters, so 2
  // units.
  EXPECT_EQ(measure(nullptr, 0), 2);
  using utf8_view = tobiro::string_cast_t<char16_t, char8_t>::work_t<int>;
  EXPECT_EQ(utf8_view(nullptr, 0)(nullptr, 0), 0);
}

}  // namespace
