/*
 * Checks the log writers byte by byte against a real file in a temporary user folder. The fixture
 * redirects the user root, fixes the log path and empties the file, so a test can compare the
 * whole contents with a byte order mark plus text built by utf16le. Lines end in CRLF in the file
 * but in a bare newline on standard error, where the text is UTF-8.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/logstream.h"
#include "foundation/user_folder.h"
#include "platform/code_page.h"
#include "support/temp_folder.h"

namespace {

// Splits each code unit low byte first, so U+65E5 becomes E5 65. The result holds zero bytes for
// ASCII text, hence a std::string rather than a C string.
std::string utf16le(std::u16string_view text)
{
  std::string bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// Each test runs in its own process, so the log path is fixed here first.
class LogFile : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ::setenv("GAME_USER_ROOT", folder.path().c_str(), 1);
    // The path is derived from GAME_USER_ROOT, so the variable has to be set before this first
    // call.
    ASSERT_EQ(user_log_file_path(), folder.wide("dorvani_3.log"));
    SetLogFilePath(user_log_file_path());
    ASSERT_TRUE(SaveFile(GetLogFilePath(), nullptr, 0, false));  // as start-up empties it
  }
  std::string contents() const { return temp_folder::read(folder.path() / "dorvani_3.log"); }
  temp_folder folder;
};

TEST_F(LogFile, OneByteOrderMarkAndCrlfLinesAlsoOnStandardError)
{
  EXPECT_EQ(contents(), "");
  ::testing::internal::CaptureStderr();
  debug_log("first %d", 1);
  // In the wide format %s takes UTF-16 text and %S takes narrow text.
  debug_log_w(u"second %s %S", u"\u65e5\u672c", "ok");
  debug_log_utf8("third %s", "\xe6\x97\xa5");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(contents(), "\xff\xfe" + utf16le(u"first 1\r\nsecond \u65e5\u672c ok\r\nthird \u65e5\r\n"));
  EXPECT_EQ(err, "first 1\nsecond \xe6\x97\xa5\xe6\x9c\xac ok\nthird \xe6\x97\xa5\n");
}

TEST_F(LogFile, SwitchSilencesFormattedLinesButNotLowLevelWriters)
{
  logging_enabled = 0;
  debug_log("hidden");
  debug_log_w(u"hidden");
  LogLineAnsi("hidden");
  tobiro::LOG::logstream_instance() << u"hidden" << tobiro::LOG::endl;
  // This writer ignores logging_enabled. The mark comes directly before its text, so the silenced
  // calls left no bytes at all.
  WriteLogLineConverted(CP_UTF8, "shown", true);
  logging_enabled = 1;
  EXPECT_EQ(contents(), "\xff\xfe" + utf16le(u"shown\r\n"));
}

TEST_F(LogFile, EmptyLinesWriteOnlyTheLineEnd)
{
  LogLineAnsi("");
  debug_log_w(u"%s", u"");
  LogTextAnsi("");
  WriteLogLineConverted(CP_UTF8, nullptr, false);
  // Four calls leave two line ends: empty text without a line end, even from a null pointer, adds
  // nothing.
  EXPECT_EQ(contents(), "\xff\xfe" + utf16le(u"\r\n\r\n"));
}

TEST_F(LogFile, StreamWritesAtFlushWithoutAddedLineEnd)
{
  auto& s = tobiro::LOG::logstream_instance();
  s << u"value " << 42 << u' ' << -7 << u" " << 1.5 << u" " << "narrow";
  // Inserted values wait in the stream's buffer; the file stays empty until a flush.
  EXPECT_EQ(contents(), "");
  s << std::flush;
  EXPECT_EQ(contents(), "\xff\xfe" + utf16le(u"value 42 -7 1.5 narrow"));
  s << u"!" << std::endl;
  EXPECT_EQ(contents(), "\xff\xfe" + utf16le(u"value 42 -7 1.5 narrow!\r\n"));
  // Each string type is decoded by its own encoding, so the single byte E9 arrives as U+00E9.
  s << tobiro::astring_t("Caf\xe9") << tobiro::u8string_t(u8"\u65e5") << tobiro::wstring_t(u"w") << tobiro::LOG::endl;
  EXPECT_EQ(contents(), "\xff\xfe" + utf16le(u"value 42 -7 1.5 narrow!\r\nCaf\u00e9\u65e5w\r\n"));
}

// A plain TEST, since the fixture would set a log path.
TEST(LogPath, WithoutPathLinesGoOnlyToStandardError)
{
  ::testing::internal::CaptureStderr();
  WriteLogLine(u"early", true);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "early\n");
}

}  // namespace

#include <thread>
#include <vector>

namespace {
TEST_F(LogFile, LinesOfConcurrentThreadsStayWhole)
{
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // %02d keeps all lines equally long: 18 characters, or 36 bytes. Four threads with 50 lines
      // each must give 2 + 200 * 36 = 7202 bytes.
      for (int i = 0; i < 50; ++i) debug_log("thread %d line %02d", t, i);
    });
  for (auto& th : threads) th.join();
  const std::string bytes = contents();
  ASSERT_EQ(bytes.substr(0, 2), "\xff\xfe");
  const std::string one_line = utf16le(u"thread 0 line 00\r\n");
  EXPECT_EQ(bytes.size(), 2 + 200 * one_line.size());
  // A second mark would mean that two threads both took the file for empty.
  EXPECT_EQ(bytes.find("\xff\xfe", 2), std::string::npos);
}
}  // namespace
