/*
 * Runs small texts through readers derived from CTextLoader and checks the tokens, line numbers,
 * error lines and numbers that come out. ParseText hands the overridden Parse the first token, or
 * null when the text has none, and Parse pulls the rest with NextToken. A test that needs to look
 * between two tokens sets a grammar, which then replaces the default collecting of tokens. Error
 * lines end up in reports through the overridden Report, so results are read after the parse has
 * returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "backends/text_loader.h"
#include "foundation/log.h"
#include "platform/code_page.h"
#include "support/temp_folder.h"

namespace {

// A reader whose grammar is supplied by the test; by default it collects
// every token. Reports are kept instead of logged.
class test_reader : public CTextLoader {
 public:
  test_reader() : CTextLoader("CTestReader") {}

  bool Parse(char* first) override
  {
    if (grammar) return grammar(*this, first);
    // A null first token, as for an empty text, skips the loop and still counts as success.
    for (char* t = first; t != nullptr; t = NextToken()) tokens.emplace_back(t);
    return true;
  }
  void Report(const std::u16string& line) override { reports.push_back(line); }

  bool parse(const std::string& text) { return ParseText(text.data(), text.size()); }
  // The line number of the current token, from an error line.
  int line_now()
  {
    // A null message still produces a line with the location in it. Each call adds a report, so
    // tests that count reports cannot use this helper.
    Error(nullptr);
    const std::u16string& r = reports.back();
    // The 5 skips the length of "line(", so open stands on the first digit and the text up to the
    // closing bracket is the number.
    const std::size_t open = r.find(u"line(") + 5;
    const std::u16string digits = r.substr(open, r.find(u')', open) - open);
    return std::stoi(std::string(digits.begin(), digits.end()));
  }

  using CTextLoader::Error;
  using CTextLoader::ErrorF;
  using CTextLoader::m_unget;
  using CTextLoader::NextToken;

  std::function<bool(test_reader&, char*)> grammar;
  std::vector<std::string> tokens;
  std::vector<std::u16string> reports;
};

// A reader that keeps the base Report.
class logging_reader : public CTextLoader {
 public:
  logging_reader() : CTextLoader("CFieldExtend") {}
  bool Parse(char*) override
  {
    // Takes the base Report's path to the log, one line for each ParseText call.
    Error(u"bad value");
    return false;
  }
};

TEST(TextLoader, Tokens)
{
  struct token_case {
    std::string text;
    std::vector<std::string> tokens;
  };
  // A quote opens a quoted token only at a token's start: a"b c" splits at its space, while "ab"cd
  // gives ab and cd. An unclosed quote runs to the end of the text. In the same way // starts a
  // comment only at a token's start, but there even inside quotes, so "//quoted" y vanishes up to
  // the line end. A zero byte ends the text although the given length of 7 goes past it.
  const token_case cases[] = {
      {"a,b\tc", {"a", "b", "c"}},
      {",, a  ,,b ,\r\n", {"a", "b"}},
      {"", {}},
      {"\"a b\",c", {"a b", "c"}},
      {"\"a, b\nc\" d", {"a, b\nc", "d"}},
      {"\"\"", {""}},
      {"a\"b c\"", {"a\"b", "c\""}},
      {"\"ab\"cd", {"ab", "cd"}},
      {"\"abc def", {"abc def"}},
      {"x //note\r\ny", {"x", "y"}},
      {"x//note y", {"x//note", "y"}},
      {"x\n//last", {"x"}},
      {"//only", {}},
      {"\"//quoted\" y\nz", {"z"}},
      {"a // one\n// two\r\nb", {"a", "b"}},
      {std::string("a b\0c d", 7), {"a", "b"}},
      {"\x83\x65\x83\x58\x83\x67,\"\x82\xa0 \x82\xa2\"", {"\x83\x65\x83\x58\x83\x67", "\x82\xa0 \x82\xa2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    test_reader r;
    EXPECT_TRUE(r.parse(c.text));
    EXPECT_EQ(r.tokens, c.tokens);
  }
}

TEST(TextLoader, LineNumbers)
{
  struct line_case {
    std::string text;
    std::vector<int> lines;
    int after_last;
  };
  // A CR LF pair counts as one line break, and a lone CR or LF as one each. The last number is
  // read once NextToken has returned null, so a trailing newline raises it from 4 to 5.
  const line_case cases[] = {
      {"a\r\nb\rc\nd", {1, 2, 3, 4}, 4},
      {"a\r\nb\rc\nd\n", {1, 2, 3, 4}, 5},
      {"a b\n\n\nc", {1, 1, 4}, 4},
      {"\x83\x65\x83\x58 x\r\n\x82\xa0\r\n// c\r\ny", {1, 1, 2, 4}, 4},
      {"", {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    test_reader r;
    std::vector<int> lines;
    int after = 0;
    r.grammar = [&](test_reader& self, char* first) {
      for (char* t = first; t != nullptr; t = self.NextToken()) lines.push_back(self.line_now());
      after = self.line_now();
      return true;
    };
    r.parse(c.text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(after, c.after_last);
  }
}

TEST(TextLoader, ErrorLine)
{
  test_reader r;
  r.grammar = [](test_reader& self, char* first) {
    self.NextToken();
    self.Error(u"unexpected token");
    return first == nullptr;
  };
  EXPECT_FALSE(r.parse("@blend\nadd"));
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0], u"CTestReader: error: file(*): line(2): unexpected token");

  test_reader long_message;
  long_message.grammar = [](test_reader& self, char*) {
    // Two limits apply. The whole line from Error, prefix included, ends at 36,863 characters,
    // while ErrorF cuts its formatted message to 4,095 before the prefix goes in front.
    self.Error(std::u16string(40000, u'x').c_str());
    self.ErrorF("%s", std::string(5000, 'y').c_str());
    return false;
  };
  long_message.parse("a");
  ASSERT_EQ(long_message.reports.size(), 2u);
  EXPECT_EQ(long_message.reports[0].size(), 36863u);
  const std::u16string prefix = u"CTestReader: error: file(*): line(1): ";
  EXPECT_EQ(long_message.reports[1], prefix + std::u16string(4095, u'y'));
}

TEST(TextLoader, ShiftJisMessages)
{
  const UINT saved = thread_ansi_code_page();
  set_thread_ansi_code_page(932);
  test_reader r;
  r.grammar = [](test_reader& self, char* first) {
    self.ErrorF("\x83\x65\x83\x58\x83\x67 %s", first);
    return false;
  };
  r.parse("\r\n\x82\xa0");
  // A long message is cut to 4,095 bytes, never inside a character.
  test_reader cut;
  cut.grammar = [](test_reader& self, char*) {
    // The single-byte x comes first and the rest pairs up: 1 + 2 x 2,047 = 4,095 bytes, which
    // gives the 2,047 wide letters expected below.
    self.ErrorF("x%s", std::string(4200, '\x82').c_str());
    return false;
  };
  cut.parse("a");
  // Restored before the assertions, because a failing ASSERT leaves the test at once and would
  // pass code page 932 on to later tests.
  set_thread_ansi_code_page(saved);
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0], u"CTestReader: error: file(*): line(2): \u30c6\u30b9\u30c8 \u3042");
  ASSERT_EQ(cut.reports.size(), 1u);
  // "\x82\x82" is one character; the 4,095th byte would start another.
  const std::u16string expected = u"CTestReader: error: file(*): line(1): x" + std::u16string(2047, u'\uFF42');
  EXPECT_TRUE(cut.reports[0] == expected)
      << cut.reports[0].size() << " characters, the last " << static_cast<int>(cut.reports[0].back());
}

TEST(TextLoader, Unget)
{
  test_reader r;
  r.grammar = [](test_reader& self, char* first) {
    self.tokens.emplace_back(first);
    // Makes the next NextToken give the current token again and clear the mark, so @a is stored
    // twice before b.
    self.m_unget = 1;
    self.tokens.emplace_back(self.NextToken());
    EXPECT_EQ(self.m_unget, 0);
    self.tokens.emplace_back(self.NextToken());
    return true;
  };
  r.parse("@a b");
  EXPECT_EQ(r.tokens, (std::vector<std::string>{"@a", "@a", "b"}));
}

TEST(TextLoader, Classification)
{
  test_reader r;
  struct class_case {
    const char* token;
    int comment, directive, integer, real;
  };
  // The start of the token decides: a sign or digit is enough for both number kinds, even in "-x"
  // or a bare "+", while a leading dot makes a real only.
  const class_case cases[] = {
      {"//", 1, 0, 0, 0}, {"/x", 0, 0, 0, 0}, {"@blend", 0, 1, 0, 0}, {"-x", 0, 0, 1, 1},
      {"+", 0, 0, 1, 1},  {".5", 0, 0, 0, 1}, {"5e3", 0, 0, 1, 1},    {"x5", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(r.IsComment(c.token), c.comment);
    EXPECT_EQ(r.IsDirective(c.token), c.directive);
    EXPECT_EQ(r.IsInteger(c.token), c.integer);
    EXPECT_EQ(r.IsReal(c.token), c.real);
  }
}

TEST(TextLoader, Load)
{
  temp_folder folder;
  temp_folder::write(folder.path() / "empty.txt", "");
  temp_folder::write(folder.path() / "mat.txt", "@blend add\n");
  test_reader r;
  // An empty file fails just like a missing one, without an error line, and the path stays "*".
  EXPECT_FALSE(r.Load(folder.wide("empty.txt")));
  EXPECT_FALSE(r.Load(folder.wide("missing.txt")));
  EXPECT_EQ(r.path(), u"*");
  EXPECT_TRUE(r.tokens.empty());
  EXPECT_TRUE(r.reports.empty());
  EXPECT_TRUE(r.Load(folder.wide("mat.txt")));
  EXPECT_EQ(r.path(), folder.wide("mat.txt"));
  EXPECT_EQ(r.tokens, (std::vector<std::string>{"@blend", "add"}));
}

TEST(TextLoader, ArgumentNumbers)
{
  struct integer_case {
    const char* token;
    std::int32_t value;
  };
  // Reading stops at the first character that does not fit, so "12abc" gives 12 and a sign without
  // a digit after it gives 0. Values out of range stop at the 32-bit limits.
  const integer_case integers[] = {{"12abc", 12},
                                   {"+5", 5},
                                   {"-7", -7},
                                   {"+-5", 0},
                                   {"-", 0},
                                   {"99999999999", 2147483647},
                                   {"-99999999999", -2147483647 - 1}};
  for (const integer_case& c : integers) EXPECT_EQ(CTextLoader::ReadInteger(c.token), c.value) << c.token;

  struct real_case {
    const char* token;
    float value;
  };
  // Too large a value becomes infinity with its sign, and too small a one becomes 0.
  const real_case reals[] = {{"1.5x", 1.5f}, {".25", 0.25f},      {"-.5", -0.5f},        {"+2e1", 20.0f},
                             {"+", 0.0f},    {"1e400", INFINITY}, {"-1e400", -INFINITY}, {"1e-400", 0.0f}};
  for (const real_case& c : reals) EXPECT_EQ(CTextLoader::ReadReal(c.token), c.value) << c.token;
}

TEST(TextLoader, ReportGoesToTheLogWhenLoggingIsOn)
{
  temp_folder user;
  ::setenv("GAME_USER_ROOT", user.path().c_str(), 1);
  logging_reader reader;
  ::testing::internal::CaptureStderr();
  reader.ParseText("x", 1);
  // With logging off the second parse must add nothing, which is why one line is expected from two
  // calls.
  logging_enabled = 0;
  reader.ParseText("x", 1);
  logging_enabled = 1;
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "CFieldExtend: error: file(*): line(1): bad value\n");
}

}  // namespace
