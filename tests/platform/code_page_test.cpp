/*
 * Checks text conversion between code pages and UTF-16 through its several forms: writers that
 * fill a string, fixed buffers of the caller, and work buffers. Most cases pair bytes with the
 * expected text and run them both ways. Fixed buffers follow stricter rules, since room for the
 * terminator counts. The default code pages are settable state, so the test that changes them
 * leaves them at known values.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"
#include "platform/utf.h"

namespace {

// Expects S_OK itself, so the ill-formed cases below also state that bad bytes are replaced and
// not reported as an error.
std::u16string to_u16(UINT cp, const std::string& bytes)
{
  std::u16string out;
  TRANS_CODE::StringWriter<char16_t> w(out);
  const auto r = TRANS_CODE::to_wide_writer(cp, bytes.data(), static_cast<int>(bytes.size()), w);
  EXPECT_EQ(r.hr, S_OK);
  return out;
}

std::string from_u16(UINT cp, const std::u16string& text)
{
  std::string out;
  TRANS_CODE::StringWriter<char> w(out);
  const auto r = TRANS_CODE::to_multibyte_writer(cp, text.data(), static_cast<int>(text.size()), w);
  EXPECT_EQ(r.hr, S_OK);
  return out;
}

struct round_trip_case {
  UINT code_page;
  std::u16string text;
  std::string bytes;  // the text in that code page
};

TEST(CodePage, RoundTripsJapaneseChineseAndLatinTexts)
{
  const round_trip_case cases[] = {
      {932, u"日本語テキスト", "\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x4c\x83\x58\x83\x67"},
      {932, u"\u65e5\x1a\x1c\x7f\u672c", "\x93\xfa\x1a\x1c\x7f\x96\x7b"},  // control codes map to themselves
      {936, u"简体中文", "\xbc\xf2\xcc\xe5\xd6\xd0\xce\xc4"},
      {950, u"繁體中文", "\xc1\x63\xc5\xe9\xa4\xa4\xa4\xe5"},
      {1252, u"Caf\u00e9 na\u00efve \u20ac", "Caf\xe9 na\xefve \x80"},
      {20127, u"plain ASCII ~", "plain ASCII ~"},
      {65001, u"日本語 简体 Caf\u00e9 \U0001F600",
       "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe7\xae\x80\xe4\xbd\x93 Caf\xc3\xa9 \xf0\x9f\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code_page);
    EXPECT_EQ(to_u16(c.code_page, c.bytes), c.text);
    EXPECT_EQ(from_u16(c.code_page, c.text), c.bytes);
    std::string recoded;
    TRANS_CODE::StringWriter<char> w(recoded);
    TRANS_CODE::recode_writer(c.code_page, CP_UTF8, c.bytes.data(), static_cast<int>(c.bytes.size()), w);
    // Recoding straight to UTF-8 must give the same bytes as going by way of UTF-16.
    EXPECT_EQ(recoded, from_u16(CP_UTF8, c.text));
  }
}

TEST(CodePage, IllFormedInputBecomesReplacementCharacters)
{
  struct bad_case {
    UINT code_page;
    std::string bytes;
    std::u16string text;
  };
  // The number of replacements depends on how far a sequence was valid. E6 97 is a proper start
  // cut short and gives one. ED A0 80 breaks at its second byte, so each of its three bytes is
  // replaced on its own; F4 90 80 80 gives four the same way, being above U+10FFFF.
  const bad_case cases[] = {
      {65001, "a\x80z", u"a\uFFFDz"},                  // stray continuation byte
      {65001, "a\xe6\x97", u"a\uFFFD"},                // truncated sequence: one replacement
      {65001, "\xc0\xaf", u"\uFFFD\uFFFD"},            // overlong form
      {65001, "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {65001, "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {20127, "a\xe9", u"a\uFFFD"},
      {932, "\x82", u"\uFFFD"},  // lone lead byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(to_u16(c.code_page, c.bytes), c.text);
  }
  // Unpaired surrogates become U+FFFD in UTF-8; unmappable characters '?'.
  EXPECT_EQ(from_u16(CP_UTF8, std::u16string(u"x") + char16_t(0xD800) + u"y"), "x\xef\xbf\xbdy");
  EXPECT_EQ(from_u16(1252, u"日a"), "?a");
  EXPECT_EQ(from_u16(20127, u"\u00e9"), "?");
}

TEST(CodePage, BufferContract)
{
  const char* five = "abcde";
  char16_t buffer[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
  // Five characters need six places because of the terminator. With five, nothing partial is
  // handed out: the count is 0 and the buffer is an empty string.
  auto r = TRANS_CODE::to_wide(CP_UTF8, five, 5, buffer, 5);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.hr, STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(static_cast<unsigned>(r.hr), 0x8007007Au);
  EXPECT_EQ(buffer[0], 0);

  r = TRANS_CODE::to_wide(CP_UTF8, five, 5, buffer, 6);
  EXPECT_EQ(r.count, 5);
  EXPECT_EQ(r.hr, S_OK);
  EXPECT_EQ(std::u16string(buffer), u"abcde");

  // A null buffer of size 0 asks for the length. The answer, 5, leaves out the terminator, so a
  // caller must allocate one more. Null with a size, or a buffer with size 0, is an invalid
  // argument.
  r = TRANS_CODE::to_wide(CP_UTF8, five, 5, nullptr, 0);
  EXPECT_EQ(r.count, 5);
  EXPECT_EQ(r.hr, S_OK);
  EXPECT_EQ(TRANS_CODE::to_wide(CP_UTF8, five, 5, nullptr, 3).hr, E_INVALIDARG);
  EXPECT_EQ(TRANS_CODE::to_wide(CP_UTF8, five, 5, buffer, 0).hr, E_INVALIDARG);

  // Dirties the first place, so the 0 found below must have been written by the call on empty
  // input.
  buffer[0] = u'x';
  r = TRANS_CODE::to_wide(CP_UTF8, "", 0, buffer, 4);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.hr, S_OK);
  EXPECT_EQ(buffer[0], 0);

  char narrow[4];
  r = TRANS_CODE::to_multibyte(932, u"日本", 2, narrow, 4);  // needs 4 bytes + terminator
  EXPECT_EQ(r.hr, STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_FALSE(SUCCEEDED(TRANS_CODE::to_wide(12345, "a", 1, buffer, 4).hr));
}

TEST(CodePage, PseudoCodePagesResolve)
{
  // The OEM page follows the system page: 932 serves as both, while 1252 pairs with 437. Ordinary
  // numbers pass through unchanged.
  set_system_ansi_code_page(932);
  EXPECT_EQ(resolve_code_page(CP_ACP), 932u);
  EXPECT_EQ(resolve_code_page(CP_OEMCP), 932u);
  set_thread_ansi_code_page(936);
  EXPECT_EQ(resolve_code_page(CP_THREAD_ACP), 936u);
  EXPECT_EQ(resolve_code_page(1252), 1252u);
  // Both settings end at 1252, so later tests don't inherit the Asian pages; the last check also
  // needs the system page to be 1252.
  set_thread_ansi_code_page(1252);
  set_system_ansi_code_page(1252);
  EXPECT_EQ(resolve_code_page(CP_OEMCP), 437u);
}

TEST(CodePage, WorkFormsUseWorkBuffers)
{
  // A length of -1 means the input ends at its terminator, which the returned count leaves out.
  const auto w = TRANS_CODE::to_wide_work(CP_UTF8, "\xe6\x97\xa5\xe6\x9c\xac", -1);
  EXPECT_EQ(w.hr, S_OK);
  EXPECT_EQ(std::u16string(w.text, w.count), u"日本");
  const auto n = TRANS_CODE::wide_to_utf8_work(u"日本", -1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(n.text), n.count), "\xe6\x97\xa5\xe6\x9c\xac");
  const auto bad = TRANS_CODE::to_wide_work(54321, "abc", 3);
  EXPECT_TRUE(FAILED(bad.hr));
  // Even after a failure the text can be read, as an empty string.
  EXPECT_EQ(bad.text[0], 0);
}

TEST(Utf, LongMixedTextRoundTrips)
{
  std::u16string text;
  // Each round adds 18 UTF-16 units (8 + 7 + 2 + 1) and 34 UTF-8 bytes (8 + 21 + 4 + 1), so the
  // text has 9000 units and 17000 bytes.
  for (int i = 0; i < 500; ++i) text += u"abcdefgh日本語テキスト\U0001F600 ";
  std::string utf8(utf8_bytes_max(text.size()), '\0');
  utf8.resize(utf16_to_utf8(text.data(), text.size(), utf8.data(), utf8.size()));
  // The byte count is room enough, as no UTF-8 sequence decodes to more units than it has bytes.
  // The string is then cut to the length returned.
  std::u16string back(utf8.size(), u'\0');
  back.resize(utf8_to_utf16(utf8.data(), utf8.size(), back.data(), back.size()));
  EXPECT_EQ(back, text);
  EXPECT_EQ(utf8_to_utf16(utf8.data(), utf8.size(), nullptr, 0), text.size());
}

}  // namespace
