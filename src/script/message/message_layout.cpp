/*
 * Breaks a message into placed lines and provides the plain-text, length and '#' substitution
 * helpers. Layout splits the text once into words, breaks and escapes, gathers them as segments up
 * to a line break or the end, then places them: it seeks the longest prefix that fits, groups it
 * into runs and either draws these or queues reveal records. Pen, colour and line flags carry over
 * from paragraph to paragraph, so segments must be placed in text order. The plain-text walk reads
 * brackets and ruby by the same rules but keeps no positions.
 */
#include "script/message/message_layout.h"

#include "foundation/grapheme.h"
#include "foundation/log.h"
#include "foundation/string_cast.h"
#include "script/script_variables.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>
#include <sstream>

using GRAPHEME::SSEGMENT;

namespace {

constexpr std::int32_t kStyleIndentCell = 1 << 1;
constexpr std::int32_t kStyleAngleEscapes = 1 << 25;
constexpr std::int32_t kStyleNoSquareEscapes = 1 << 26;

// Offsets are half-open and count from the start of the message. For a ruby stretch, begin and end
// cover the base alone, so the braces, slash and ruby lie in the gap between it and its
// neighbours.
struct Segment {
  std::int32_t begin = 0, end = 0;
  std::int32_t ruby_begin = 0, ruby_end = 0;
  bool ruby = false;
  bool joined = false;  // may not begin a line
  bool hang = false;    // may overhang the right limit
};

// The width stays 0 until Group has finished merging segments into the run.
struct Run {
  std::size_t first = 0, last = 0;  // segment indices, inclusive
  std::int32_t width = 0;
};

// A {base/ruby} stretch: nothing to add, a base alone, or a base with ruby.
struct RubyStretch {
  bool present = false;
  SSEGMENT base{};
  SSEGMENT ruby{};
  bool has_ruby = false;
};

// `inside` excludes the braces. For "{ab/cd}" it is [1,6), the slash is at 3, the base [1,3) and
// the ruby [4,6). An empty stretch or one starting with a slash is not present, and "{ab/}" gives
// a base without ruby.
RubyStretch read_ruby_stretch(std::u16string_view text, SSEGMENT inside)
{
  RubyStretch r;
  if (inside.end <= inside.begin || text[static_cast<std::size_t>(inside.begin)] == u'/') return r;
  r.present = true;
  // The view is cut at its end but not at its start, so a slash past the stretch is not found and
  // the index needs no shifting.
  const std::size_t slash =
      text.substr(0, static_cast<std::size_t>(inside.end)).find(u'/', static_cast<std::size_t>(inside.begin));
  if (slash == std::u16string_view::npos) {
    r.base = inside;
    return r;
  }
  r.base = {inside.begin, static_cast<std::int32_t>(slash)};
  r.ruby = {static_cast<std::int32_t>(slash) + 1, inside.end};
  r.has_ruby = r.ruby.end > r.ruby.begin;
  return r;
}

// The escape with both brackets; an escape left open runs to the end.
SSEGMENT whole_escape(std::u16string_view text, int closing, SSEGMENT inside)
{
  const bool closed =
      static_cast<std::size_t>(inside.end) < text.size() && text[static_cast<std::size_t>(inside.end)] == closing;
  return {inside.begin - 1, closed ? inside.end + 1 : inside.end};
}

// A grapheme that is the second of a doubled opening bracket stands for the
// bracket as text; the font shows it only from the doubled form.
SSEGMENT with_doubled_opener(std::u16string_view text, SSEGMENT s, std::int32_t style)
{
  // For "[[" the grapheme [1,2) widens to [0,2). The test on begin keeps the look at the previous
  // unit inside the text.
  if (s.end - s.begin == 1 && s.begin > 0) {
    const char16_t c = text[static_cast<std::size_t>(s.begin)];
    if (Script_QualifySelector(c, style) != 0 && text[static_cast<std::size_t>(s.begin) - 1] == c) --s.begin;
  }
  return s;
}

std::u16string_view slice(std::u16string_view text, std::int32_t begin, std::int32_t end)
{
  return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

// Empty input answers false, where all_of alone would answer true.
bool all_of_units(std::u16string_view s, int (*test)(std::wint_t))
{
  return !s.empty() && std::all_of(s.begin(), s.end(), [test](char16_t c) { return test(c) != 0; });
}

bool contains_any(std::u16string_view s, std::u16string_view set)
{
  return s.find_first_of(set) != std::u16string_view::npos;
}

class Layout {
 public:
  Layout(const MessageLayoutJob& job, const MessageLayoutRules& rules)
      : job_(job),
        rules_(rules),
        font_(*job.font),
        text_(job.text),
        style_(font_.Style()),
        colour_(job.colour),
        animate_(job.animate && job.reveal)
  {
    // A font without a size falls back to the rule size. The line is kept as a width, not a count:
    // with rule size 26, 28 columns and a font of 20, n becomes 26 * 30 / 20 = 39 cells, which is
    // 780 again. The division rounds down, so the limit is a whole number of cells.
    const std::int32_t c = font_.Size() != 0 ? font_.Size() : rules.font_size;
    std::int32_t n = rules.columns + 2;
    if (c != rules.font_size && c != 0) n = rules.font_size * n / c;
    right_limit_ = job.x0 + n * c;
    // Hanging punctuation gets one and a half cells more, 39 for a cell of 26.
    wide_right_limit_ = right_limit_ + c * 150 / 100;
    x_ = line_start_x_ = job.x0;
    y_ = job.y0;
  }

  MessageLayoutResult Run()
  {
    if (text_.empty()) return result_;
    const HRESULT r = GRAPHEME::split_words(
        text_.data(), static_cast<std::int32_t>(text_.size()), [this](SSEGMENT s) { return OnWord(s); },
        [this](SSEGMENT) {
          // The paragraph must be placed before the pen moves down and cleared afterwards, or the
          // next Place would draw it again. Raising the flag does not count a line yet: two breaks
          // in a row move the pen two pitches but add at most one line.
          Place();
          x_ = line_start_x_;
          y_ += job_.pitch;
          line_started_ = true;
          segments_.clear();
          return true;
        },
        [this](int c) { return Script_QualifySelector(c, style_); },
        [this](int closing, SSEGMENT inside) { return OnEscape(closing, inside); });
    // Text after the last break has had no break callback to place it.
    Place();
    result_.ok = r == S_OK || r == 1;
    return result_;
  }

 private:
  std::u16string_view Text(const Segment& s) const { return slice(text_, s.begin, s.end); }

  // A ruby base becomes one segment even with ruby switched off, so no line breaks inside it.
  // Other escapes keep their brackets and become segments too, so the markup stays in the text
  // handed to the font.
  bool OnEscape(int closing, SSEGMENT inside)
  {
    if (closing == u'}') {
      const RubyStretch stretch = read_ruby_stretch(text_, inside);
      if (!stretch.present) return true;
      Segment s{stretch.base.begin, stretch.base.end};
      if (stretch.has_ruby && rules_.use_ruby) {
        s.ruby = true;
        s.ruby_begin = stretch.ruby.begin;
        s.ruby_end = stretch.ruby.end;
      }
      segments_.push_back(s);
    } else {
      const SSEGMENT whole = whole_escape(text_, closing, inside);
      segments_.push_back(Segment{whole.begin, whole.end});
    }
    return true;
  }

  // A line may break only before a segment that is not joined. With words_with_spaces set, "ab cd"
  // has b, the space and d joined, so it can part just before c. Letters next to digits stay
  // separable, and so do letters after a bracket escape, whose text is not all letters. What
  // counts as a letter follows the C locale through iswalpha.
  bool OnWord(SSEGMENT g)
  {
    if (g.end <= g.begin) return true;
    const SSEGMENT range = with_doubled_opener(text_, g, style_);
    Segment s{range.begin, range.end};
    const std::u16string_view word = Text(s);
    if (rules_.line_start_prohibition && contains_any(word, rules_.no_line_start)) {
      s.joined = s.hang = true;
    } else if (!segments_.empty()) {
      const std::u16string_view previous = Text(segments_.back());
      if (rules_.words_with_spaces && all_of_units(previous, std::iswalpha) &&
          (all_of_units(word, std::iswalpha) || word == u" "))
        s.joined = true;
      else if (all_of_units(previous, std::iswdigit) && all_of_units(word, std::iswdigit))
        s.joined = true;
    }
    segments_.push_back(s);
    return true;
  }

  // Runs before the line's width is checked, so the indent counts against the limit. Under the
  // hanging indent, a line starting with an opening bracket or quote skips the full indent and
  // sticks out to the left. The indent-cell style right-aligns the word instead: an indent 26 wide
  // and a word of 13 move the pen by 13.
  void Indent(const Segment& first)
  {
    const std::u16string_view word = Text(first);
    bool indent = false;
    if (rules_.hanging_indent) indent = (first_line_ && word == rules_.indent) || !contains_any(word, rules_.opening);
    if (indent)
      x_ += font_.Width(rules_.indent);
    else if (style_ & kStyleIndentCell)
      x_ += font_.Width(rules_.indent) - font_.Width(word);
    first_line_ = false;
  }

  // Neighbours merge when their text is contiguous, neither carries ruby and both have the same
  // joined flag. A ruby segment therefore stands alone in its run, which Draw relies on. The
  // struct is spelled ::Run because the member function Run hides its name in this class.
  std::vector<::Run> Group(std::size_t start, std::size_t count) const
  {
    std::vector<::Run> runs;
    for (std::size_t i = start; i < start + count; ++i) {
      const Segment& s = segments_[i];
      if (!runs.empty()) {
        const Segment& p = segments_[runs.back().last];
        if (s.begin == p.end && !s.ruby && !p.ruby && s.joined == p.joined) {
          runs.back().last = i;
          continue;
        }
      }
      runs.push_back({i, i, 0});
    }
    // Measured after merging and over the whole slice, so the font sees the same string that a
    // still run draws.
    for (::Run& r : runs) r.width = font_.Width(slice(text_, segments_[r.first].begin, segments_[r.last].end));
    return runs;
  }

  // Breaks greedily: each line starts with all the segments that remain and gives up its tail
  // until it fits.
  void Place()
  {
    std::size_t start = 0;
    x_ = line_start_x_;
    while (start < segments_.size()) {
      if (x_ <= line_start_x_) Indent(segments_[start]);
      std::size_t k = segments_.size() - start;
      std::vector<::Run> runs;
      for (;;) {
        runs = Group(start, k);
        std::int32_t total = 0;
        for (const ::Run& r : runs) total += r.width;
        // The wider limit applies only when the hanging mark is the last segment of the candidate
        // line.
        const std::int32_t limit = segments_[start + k - 1].hang ? wide_right_limit_ : right_limit_;
        if (x_ + total <= limit) break;
        // Finds the last segment that may begin a line and cuts before it. With the flags free,
        // joined, free, joined and k = 4, j is 3 and k becomes 2. When j is 0 or 1 there is
        // nowhere to cut, so the line is drawn too long; this keeps k at 1 or more and the outer
        // loop moving.
        std::size_t j = 0;
        for (std::size_t i = k; i > 0; --i)
          if (!segments_[start + i - 1].joined) {
            j = i;
            break;
          }
        if (j < 2) break;
        k = j - 1;
      }
      for (const ::Run& r : runs) Draw(r);
      result_.segments += static_cast<std::int32_t>(k);
      // The count starts at 1, so a line adds to it only if a break or wrap opened it and
      // something was drawn on it. Trailing breaks add nothing.
      if (line_started_) {
        result_.lines += 1;
        line_started_ = false;
      }
      start += k;
      if (start < segments_.size()) {
        x_ = line_start_x_;
        y_ += job_.pitch;
        line_started_ = true;
      }
    }
  }

  void Track(std::int32_t x, std::int32_t y, const MessageFontMetrics& font, std::int32_t units) const
  {
    if (job_.track) job_.track(x, y, font, units);
  }

  // Walks the graphemes of a stretch of the message.
  template <class OnGrapheme, class OnEscape>
  void Walk(std::int32_t begin, std::int32_t end, OnGrapheme&& on_grapheme, OnEscape&& on_escape) const
  {
    // Split offsets are relative to this stretch. Graphemes are shifted back to message offsets,
    // but escapes are passed unshifted with the offset beside them, so the callback has to add it.
    const std::u16string_view part = slice(text_, begin, end);
    GRAPHEME::split_words(
        part.data(), static_cast<std::int32_t>(part.size()),
        [&](SSEGMENT g) {
          g = with_doubled_opener(part, g, style_);
          on_grapheme(SSEGMENT{g.begin + begin, g.end + begin});
          return true;
        },
        {}, [this](int c) { return Script_QualifySelector(c, style_); },
        [&](int closing, SSEGMENT inside) {
          on_escape(closing, whole_escape(part, closing, inside), begin);
          return true;
        });
  }

  // A still run goes out in one draw call, and its graphemes are walked beforehand just to feed
  // the tracker, when a reveal speed is set. An animated run calls no drawer and leaves records
  // instead.
  void Draw(const ::Run& run)
  {
    const std::int32_t begin = segments_[run.first].begin, end = segments_[run.last].end;
    const std::int32_t run_x = x_;
    if (!animate_) {
      if (rules_.reveal_speed > 0) {
        std::int32_t x = x_;
        Walk(
            begin, end,
            [&](SSEGMENT g) {
              Track(x, y_, font_, g.end - g.begin);
              x += font_.Width(slice(text_, g.begin, g.end));
            },
            [](int, SSEGMENT, std::int32_t) {});
      }
      job_.draw(x_, y_, font_, colour_, slice(text_, begin, end));
      x_ += run.width;
    } else {
      Walk(
          begin, end,
          [&](SSEGMENT g) {
            const std::u16string_view word = slice(text_, g.begin, g.end);
            // The record owns its text but keeps a pointer to the font, which must outlive the
            // record's use. With a speed of 0.05 and the clock at 0, three graphemes get 0, 0.05
            // and 0.1, and the clock is left at 0.15 for the next.
            job_.reveal->records.push_back({job_.reveal->clock, x_, y_, &font_, colour_, std::u16string(word)});
            job_.reveal->clock += rules_.reveal_speed;
            Track(x_, y_, font_, g.end - g.begin);
            x_ += font_.Width(word);
          },
          [&](int closing, SSEGMENT whole, std::int32_t offset) {
            // Records carry no markup, so a square-bracket escape is applied to the running
            // colour, which later runs and lines inherit.
            if (closing == u']')
              colour_ = font_.ApplyMarkup(colour_, slice(text_, whole.begin + offset, whole.end + offset));
          });
    }
    // x_ already stands past the base, hence the saved run_x.
    const Segment& first = segments_[run.first];
    if (first.ruby && job_.ruby_font) DrawRuby(first, run_x, run.width);
  }

  void DrawRuby(const Segment& s, std::int32_t run_x, std::int32_t run_width)
  {
    const MessageFontMetrics& ruby = *job_.ruby_font;
    std::vector<std::pair<SSEGMENT, std::int32_t>> graphemes;
    std::int32_t total = 0;
    GRAPHEME::for_each_grapheme(text_.data() + s.ruby_begin, s.ruby_end - s.ruby_begin, [&](SSEGMENT g) {
      const SSEGMENT at{g.begin + s.ruby_begin, g.end + s.ruby_begin};
      const std::int32_t w = ruby.Width(slice(text_, at.begin, at.end));
      graphemes.emplace_back(at, w);
      total += w;
      return true;
    });
    const std::int32_t m = static_cast<std::int32_t>(graphemes.size());
    // Spare width is shared before, between and after the ruby: a base of 52 with two characters
    // of 13 leaves 26, a gap of 8.67 and, from a run at 0, positions 8 and 30. Ruby wider than its
    // base gets no gap and overhangs equally on both sides: 39 over 26 starts 6.5 to the left. x
    // stays a double so that rounding does not add up.
    const double gap = run_width > total ? static_cast<double>(run_width - total) / (m + 1) : 0.0;
    double x = run_x + std::min(run_width - total, 0) * 0.5 + gap;
    const std::int32_t y = y_ - RubyBandHeight(rules_.font_size);
    for (const auto& [g, w] : graphemes) {
      const std::int32_t gx = static_cast<std::int32_t>(x);
      const std::u16string_view text = slice(text_, g.begin, g.end);
      // The clock already stands past the base and is not advanced, so the whole ruby appears at
      // once, at the time the next grapheme gets.
      if (animate_)
        job_.reveal->records.push_back({job_.reveal->clock, gx, y, &ruby, colour_, std::u16string(text)});
      else
        job_.draw(gx, y, ruby, colour_, text);
      Track(gx, y, ruby, g.end - g.begin);
      x += w + gap;
    }
  }

  const MessageLayoutJob& job_;
  const MessageLayoutRules& rules_;
  const MessageFontMetrics& font_;
  std::u16string_view text_;
  std::int32_t style_;
  std::uint32_t colour_;
  // True only when a reveal queue was given as well, so job_.reveal may be used without a test
  // wherever this holds.
  bool animate_;
  std::int32_t right_limit_ = 0, wide_right_limit_ = 0;
  std::int32_t x_ = 0, y_ = 0, line_start_x_ = 0;
  // Cleared by the first Indent, so it marks the first line of the message, not of each paragraph.
  bool first_line_ = true;
  bool line_started_ = false;
  std::vector<Segment> segments_;
  MessageLayoutResult result_;
};

}  // namespace

MessageLayoutResult LayoutMessageText(const MessageLayoutJob& job, const MessageLayoutRules& rules)
{
  // The Layout constructor dereferences the font, so a null one has to be answered first.
  if (!job.font) return {false, 1, 0};
  return Layout(job, rules).Run();
}

int Script_QualifySelector(int c, std::int32_t style)
{
  if (c == u'{') return u'}';
  // Tested before the angle bracket, so bit 26 turns off angle escapes as well as square ones.
  // Braces open under any style.
  if (style & kStyleNoSquareEscapes) return 0;
  if (c == u'[') return u']';
  if (c == u'<' && (style & kStyleAngleEscapes)) return u'>';
  return 0;
}

std::int32_t RubyBandHeight(std::int32_t font_size)
{
  // For 26, q is 104 / 9 = 11, the product about 12513.6, cut to 12513, and the result 13. The
  // integer division gives sizes 25 and 26 the same band.
  const std::int32_t q = 4 * font_size / 9;
  return static_cast<std::int32_t>(12483.65 * std::pow(static_cast<double>(q), 0.001)) - 12500;
}

namespace {

// Walks a message for the plain text and the lengths: graphemes, line
// breaks, and the base of each ruby stretch grapheme by grapheme.
template <class OnText, class OnBreak>
bool walk_plain(std::u16string_view text, std::int32_t style, OnText&& on_text, OnBreak&& on_break)
{
  // Ranges are not widened as in Layout, so a doubled opening bracket comes out single.
  const HRESULT r = GRAPHEME::split_words(
      text.data(), static_cast<std::int32_t>(text.size()),
      [&](SSEGMENT g) {
        on_text(slice(text, g.begin, g.end));
        return true;
      },
      [&](SSEGMENT) {
        on_break();
        return true;
      },
      [style](int c) { return Script_QualifySelector(c, style); },
      [&](int closing, SSEGMENT inside) {
        if (closing != u'}') return true;
        const RubyStretch stretch = read_ruby_stretch(text, inside);
        if (!stretch.present) return true;
        // The base is cut without the bracket rules, so a bracket inside it counts as text.
        GRAPHEME::for_each_grapheme(text.data() + stretch.base.begin, stretch.base.end - stretch.base.begin,
                                    [&](SSEGMENT g) {
                                      const SSEGMENT at{g.begin + stretch.base.begin, g.end + stretch.base.begin};
                                      on_text(slice(text, at.begin, at.end));
                                      return true;
                                    });
        return true;
      });
  return r == S_OK || r == 1;
}

}  // namespace

std::u16string MakePlainMessageText(std::u16string_view text, std::int32_t style)
{
  std::u16string out;
  walk_plain(
      text, style, [&](std::u16string_view t) { out += t; }, [&] { out += u'\n'; });
  return out;
}

// "{AB/cd}e" gives 3 in every mode. A surrogate pair forming one grapheme counts 1 in mode 2 and 2
// in the unit modes.
std::int32_t GetMessageLength(std::u16string_view text, std::int32_t mode, std::int32_t style)
{
  if (text.empty()) return 0;
  if (mode == 1) {
    const std::u16string plain = MakePlainMessageText(text, style);
    return static_cast<std::int32_t>(tobiro::wide_to_ansi_string_t(plain.data(), plain.size()).length());
  }
  std::int32_t n = 0;
  walk_plain(
      text, style, [&](std::u16string_view t) { n += mode == 2 ? 1 : static_cast<std::int32_t>(t.size()); },
      [&] { n += 1; });
  return n;
}

std::u16string GetGlobalWord(std::int32_t n)
{
  const char* name = (n == 0 || n == 2 || n == 4) ? "Result" : "Code";
  if (n < 0 || n > 5) {
    debug_log("GetGlobalWord: error. no(%d)", n);
    return {};
  }
  const auto [low, high] = GetScriptVariableRaw(name);
  std::ostringstream out;
  // Integers use the low word alone, reals both. A stream prints six significant digits by
  // default, so 3.14159265 becomes 3.14159.
  if (n < 2)
    out << static_cast<std::int32_t>(low);
  else if (n < 4)
    out << low;
  else
    out << CellAsReal(CellFromWords(low, high));
  const std::string s = out.str();
  return std::u16string(s.begin(), s.end());
}

// The number is read greedily: "#25" asks for word 25, which is out of range and leaves nothing,
// not for word 2 followed by a 5. "# +3x" gives word 3 and then x. Inserted words are not scanned
// again.
std::u16string ExpandGlobalWords(std::u16string_view text)
{
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t hash = text.find(u'#', i);
    if (hash == std::u16string_view::npos) break;
    out += text.substr(i, hash - i);
    std::size_t j = hash + 1;
    while (j < text.size() && (text[j] == u' ' || (text[j] >= u'\t' && text[j] <= u'\r'))) ++j;
    bool negative = false;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) negative = text[j++] == u'-';
    const std::size_t digits = j;
    std::int64_t value = 0;
    while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') {
      // Capping at 2^31 after each digit keeps a long number from overflowing and still lets -2^31
      // be reached.
      value = std::min<std::int64_t>(value * 10 + (text[j] - u'0'), std::numeric_limits<std::int32_t>::max() + 1LL);
      ++j;
    }
    if (j == digits) {
      // Scanning resumes right after the '#', so skipped blanks or a sign stay in the output:
      // "#-a" gives word 0 and then "-a".
      out += GetGlobalWord(0);
      i = hash + 1;
      continue;
    }
    if (negative) value = -value;
    value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    out += GetGlobalWord(static_cast<std::int32_t>(value));
    i = j;
  }
  // When the text ended in a number, i equals the size and substr gives an empty view.
  out += text.substr(i);
  return out;
}
