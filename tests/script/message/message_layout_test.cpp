/*
 * Checks how message text is broken into lines, spread with ruby, queued for gradual display and
 * expanded from script variables. A font of fixed cell width replaces real glyphs, so the expected
 * positions can be worked out by hand. Most layout cases go through lay_out, which records each
 * run passed to the draw callback; the animated case expects records in a RevealQueue instead.
 */
#include "script/message/message_layout.h"

#include "backends/d3d_font.h"
#include "script/log_capture.h"
#include "script/script_variables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every visible grapheme is `cell` pixels wide.
class CellFont : public MessageFontMetrics {
 public:
  explicit CellFont(std::int32_t cell, std::int32_t style = 0) : cell_(cell), style_(style) {}
  std::int32_t Width(std::u16string_view text) const override
  {
    // Escapes are stripped before counting, so "[ff0000]b" is one cell wide. The view over the
    // buffer ends at its terminating zero, which limits test texts to 255 units.
    char16_t buffer[256];
    strip_text_escapes(buffer, 256, text.data(), text.data() + text.size(), 0);
    return cell_ * static_cast<std::int32_t>(std::u16string_view(buffer).size());
  }
  std::int32_t Size() const override { return cell_; }
  std::int32_t Style() const override { return style_; }
  // Returns the same red for whatever escape it gets, so a test can tell whether the colour went
  // through the font.
  std::uint32_t ApplyMarkup(std::uint32_t, std::u16string_view) const override { return 0xFFFF0000; }

 private:
  std::int32_t cell_, style_;
};

struct Drawn {
  std::int32_t x, y;
  std::u16string text;
  bool operator==(const Drawn&) const = default;
};
// Lets a failed comparison print the runs. Characters are narrowed to bytes, so text outside ASCII
// is not readable in that output.
std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
  return out << "(" << d.x << "," << d.y << ",'" << std::string(d.text.begin(), d.text.end()) << "')";
}

constexpr std::int32_t kPitch = 15;

struct Laid {
  std::vector<Drawn> drawn;
  MessageLayoutResult result;
};

// Columns 8 give a line of ten 10-pixel cells: right limit 100, wide 115.
Laid lay_out(std::u16string_view text, MessageLayoutRules rules, const MessageFontMetrics* ruby = nullptr)
{
  // The job keeps a pointer to the font; being static, it stays valid however often the helper is
  // called.
  static const CellFont font(10);
  // Overwrites the caller's font size and columns, so a case can vary the other rules but not the
  // line width.
  rules.font_size = 10;
  rules.columns = 8;
  Laid laid;
  MessageLayoutJob job;
  job.pitch = kPitch;
  job.text = text;
  job.font = &font;
  job.ruby_font = ruby;
  auto draw = [&](std::int32_t x, std::int32_t y, const MessageFontMetrics&, std::uint32_t, std::u16string_view t) {
    // The view is copied into a string because the recorded runs are compared after the layout has
    // returned.
    laid.drawn.push_back({x, y, std::u16string(t)});
  };
  job.draw = draw;
  laid.result = LayoutMessageText(job, rules);
  return laid;
}

MessageLayoutRules spaced() { return {}; }
MessageLayoutRules japanese()
{
  MessageLayoutRules r;
  r.words_with_spaces = false;
  r.line_start_prohibition = true;
  r.no_line_start = u"\u3002\u3001)";
  return r;
}

}  // namespace

// Compares the exact runs as well as the line count, so a change in where text is split into runs
// fails here even if it would look the same on screen.
TEST(MessageLayout, BreaksLinesByTheRules)
{
  struct Case {
    const char* what;
    std::u16string text;
    MessageLayoutRules rules;
    std::vector<Drawn> drawn;
    std::int32_t lines;
  };
  MessageLayoutRules hanging = japanese();
  hanging.hanging_indent = true;
  // "hello " takes 60 pixels and "world" would reach 110, past 100, so it moves down. One closing
  // mark after ten cells ends at 110, within 115, and hangs. Two would end at 120, so the tenth
  // character goes down with them. Fourteen digits stay on one line although they reach 140.
  const Case cases[] = {
      {"a word and its space stay together",
       u"hello world",
       spaced(),
       {{0, 0, u"h"}, {10, 0, u"ello "}, {0, kPitch, u"w"}, {10, kPitch, u"orld"}},
       2},
      {"a digit run is never split", u"12345678901234", japanese(), {{0, 0, u"1"}, {10, 0, u"2345678901234"}}, 1},
      {"closing punctuation hangs",
       u"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053\u3002",
       japanese(),
       {{0, 0, u"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053"}, {100, 0, u"\u3002"}},
       1},
      {"punctuation beyond the hang moves with its character",
       u"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053\u3002\u3002",
       japanese(),
       {{0, 0, u"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051"},
        {0, kPitch, u"\u3053"},
        {10, kPitch, u"\u3002\u3002"}},
       2},
      {"hanging indent", u"\u3042\u3044", hanging, {{10, 0, u"\u3042\u3044"}}, 1},
      {"no indent after an opening bracket", u"(\u3042", hanging, {{0, 0, u"(\u3042"}}, 1},
      {"line breaks", u"ab\r\ncd", spaced(), {{0, 0, u"a"}, {10, 0, u"b"}, {0, kPitch, u"c"}, {10, kPitch, u"d"}}, 2},
      {"empty ruby stretches show nothing", u"a{/x}{}b", japanese(), {{0, 0, u"a"}, {10, 0, u"b"}}, 1},
      {"a doubled brace is one brace of text", u"a{{b", japanese(), {{0, 0, u"a{{b"}}, 1},
      {"colour escapes go to the font", u"a[ff0000]b[]", japanese(), {{0, 0, u"a[ff0000]b[]"}}, 1},
  };
  for (const Case& c : cases) {
    const Laid laid = lay_out(c.text, c.rules);
    EXPECT_EQ(laid.drawn, c.drawn) << c.what;
    EXPECT_EQ(laid.result.lines, c.lines) << c.what;
    EXPECT_TRUE(laid.result.ok) << c.what;
  }
}

TEST(MessageLayout, RubySpreadsOverItsBase)
{
  const CellFont ruby(5);
  // Ruby is drawn this far above the line, hence the negative y in the expected runs.
  const std::int32_t band = RubyBandHeight(10);
  Laid on = lay_out(u"{\u6F22\u5B57/\u304B\u3093\u3058}x", japanese(), &ruby);
  // Base 20 wide, ruby 15: the gap is 5 / 4 on each side of each grapheme.
  EXPECT_EQ(on.drawn, (std::vector<Drawn>{{0, 0, u"\u6F22\u5B57"},
                                          {1, -band, u"\u304B"},
                                          {7, -band, u"\u3093"},
                                          {13, -band, u"\u3058"},
                                          {20, 0, u"x"}}));
  MessageLayoutRules off = japanese();
  // The ruby text is still parsed and dropped, so the x keeps its place at 20.
  off.use_ruby = false;
  EXPECT_EQ(lay_out(u"{\u6F22\u5B57/\u304B\u3093\u3058}x", off, &ruby).drawn,
            (std::vector<Drawn>{{0, 0, u"\u6F22\u5B57"}, {20, 0, u"x"}}));
  EXPECT_EQ(RubyBandHeight(26), 13);
}

// With animate set, each grapheme becomes a timed record instead of a draw call, and the queue's
// clock carries the time on to whatever is laid out next.
TEST(MessageLayout, AnimatedTextBecomesRevealRecords)
{
  const CellFont font(10);
  MessageLayoutRules rules = japanese();
  rules.font_size = 10;
  rules.reveal_speed = 0.5;
  RevealQueue queue;
  // Starting at 2 with 0.5 per grapheme gives times 2.0, 2.5 and 3.0 and leaves the clock at 3.5.
  // A start other than 0 shows that the times continue from the clock.
  queue.clock = 2;
  std::vector<std::int32_t> tracked;
  MessageLayoutJob job;
  job.text = u"ab[ff0000]\U0001F600";
  job.font = &font;
  job.colour = 0xFFFFFFFF;
  job.animate = true;
  job.reveal = &queue;
  auto draw = [](std::int32_t, std::int32_t, const MessageFontMetrics&, std::uint32_t, std::u16string_view) {
    ADD_FAILURE() << "animated text is not drawn at once";
  };
  auto track = [&](std::int32_t, std::int32_t, const MessageFontMetrics&, std::int32_t units) {
    tracked.push_back(units);
  };
  job.draw = draw;
  job.track = track;
  EXPECT_TRUE(LayoutMessageText(job, rules).ok);
  ASSERT_EQ(queue.records.size(), 3u);
  EXPECT_EQ(queue.records[0].time, 2.0);
  EXPECT_EQ(queue.records[2].time, 3.0);
  EXPECT_EQ(queue.records[2].x, 20);
  // The emoji is two UTF-16 units but one grapheme: it gets a single record and one time step,
  // while the track callback receives 2 units.
  EXPECT_EQ(queue.records[2].text, u"\U0001F600");
  // The escape affects what follows it: b keeps the job's white, and the emoji takes the colour
  // returned by ApplyMarkup.
  EXPECT_EQ(queue.records[1].colour, 0xFFFFFFFFu);
  EXPECT_EQ(queue.records[2].colour, 0xFFFF0000u);
  EXPECT_EQ(queue.clock, 3.5);
  EXPECT_EQ(tracked, (std::vector<std::int32_t>{1, 1, 2}));
}

TEST(MessageLayout, GlobalWordsAndLengths)
{
  ScriptVariables()["Result"] = CellFromInteger(-7);
  ScriptVariables()["Code"] = CellFromReal(2.5);
  // Here #0 reads Result and #5 reads Code. A # with no digit after it also reads Result, as the
  // next check shows.
  EXPECT_EQ(ExpandGlobalWords(u"#5 and #0"), u"2.5 and -7");
  EXPECT_EQ(ExpandGlobalWords(u"#x#"), u"-7x-7");
  // Word 2 shows the same -7 as an unsigned 32-bit number: 4294967296 - 7.
  EXPECT_EQ(GetGlobalWord(2), u"4294967289");
  {
    LogCapture log;
    // An unknown word number expands to nothing and is logged; the text around it is kept.
    EXPECT_EQ(ExpandGlobalWords(u"a#9b"), u"ab");
    EXPECT_NE(log.Text().find("GetGlobalWord: error. no(9)"), std::string::npos);
  }
  // The variables are global, so they are emptied before other tests can see them.
  ScriptVariables().clear();

  // The length counts the base but not its ruby.
  EXPECT_EQ(GetMessageLength(u"{\u6F22\u5B57/\u304B\u3093\u3058}", 2, 0), 2);
  // The colour escape adds nothing while the line break counts as one: a, b, break, c, d.
  EXPECT_EQ(GetMessageLength(u"ab[ff0000]\ncd", 2, 0), 5);
  // Lengths are in UTF-16 units, so the emoji counts 2 and b makes 3.
  EXPECT_EQ(GetMessageLength(u"\U0001F600b", 3, 0), 3);
  EXPECT_EQ(GetMessageLength(u"a{{b", 1, 0), 3);
  // Plain text keeps one brace of the doubled pair and the ruby's base, and drops the reading, the
  // escape and the carriage return.
  EXPECT_EQ(MakePlainMessageText(u"a{{b{x/y}[f]\r\nc", 0), u"a{bx\nc");
}
