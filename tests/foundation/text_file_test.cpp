/*
 * Checks how load_text_file chooses a file's encoding: from a byte order mark, from a pattern
 * matched on the first line, or from the default code page passed in. A failed load gives an empty
 * text and a line on stderr, so the tests capture stderr around the loads whose log matters. The
 * files are written into a temporary folder.
 */
#include <gtest/gtest.h>

#include "foundation/text_file.h"
#include "support/temp_folder.h"

namespace {

TEST(TextFile, ByteOrderMarkTable)
{
  temp_folder t;
  struct row {
    std::string bytes;
    std::u16string text;
    std::string log;
  };
  // The first row's mark begins with the two bytes of the UTF-16 mark, so the longer mark has to
  // be tested first. Rows with zero bytes give their length, as the string would otherwise end at
  // the first zero.
  const row rows[] = {
      {std::string("\xff\xfe\0\0a\0\0\0", 8), u"", "Unsupported UTF-XX."},
      {std::string("\0\0\xfe\xff\0\0\0a", 8), u"", "Unsupported UTF-XX."},
      {"+/v8-Hi", u"Hi", ""},
      {"\xef\xbb\xbf\xe6\x97\xa5x", u"\u65e5x", ""},
      {std::string("\xff\xfe"
                   "a\0\xe5\x65",
                   6),
       u"a\u65e5", ""},
      {std::string("\xfe\xff\0a\x65\xe5", 6), u"a\u65e5", ""},
      {"\x93\xfa\x96\x7b", u"\u65e5\u672c", ""},  // the default code page, 932 here
      {"", u"", ""},
  };
  int i = 0;
  for (const row& r : rows) {
    const std::string name = "t" + std::to_string(i++) + ".txt";
    temp_folder::write(t.path() / name, r.bytes);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load_text_file(t.wide(name).c_str(), 932, nullptr), r.text) << name;
    const std::string err = ::testing::internal::GetCapturedStderr();
    // A row with an empty log text expects nothing at all on stderr.
    EXPECT_EQ(err, r.log.empty() ? "" : r.log + " \"" + (t.path() / name).string() + "\"\n");
  }
}

TEST(TextFile, CodePageFromTheFirstLine)
{
  temp_folder t;
  const char* pattern = "codepage=([0-9]+)";
  temp_folder::write(t.path() / "gbk.txt", "-- codepage=936\r\n\xbc\xf2");
  // The page 936 found in the file wins over the default 932 and decodes the last two bytes.
  EXPECT_EQ(load_text_file(t.wide("gbk.txt").c_str(), 932, pattern), u"-- codepage=936\r\n\u7b80");

  // The code page stands on the second line, which is not searched. With a pattern given, the load
  // fails instead of falling back to 932.
  temp_folder::write(t.path() / "none.txt", "no code page here\ncodepage=936");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(load_text_file(t.wide("none.txt").c_str(), 932, pattern), u"");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Could not get codepage from line. \"" + (t.path() / "none.txt").string() + "\"\n");

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(load_text_file(t.wide("missing.txt").c_str(), 932, pattern), u"");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("File not found."), std::string::npos);

  // A pattern that does not compile is a failure like any other: a log line
  // naming the file and no text.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(load_text_file(t.wide("gbk.txt").c_str(), 932, "codepage=([0-9]+"), u"");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find((t.path() / "gbk.txt").string()), std::string::npos);
}

}  // namespace
