/*
 * Cuts script text into lines and condenses a long list of lines for the backlog to three at most.
 * Splitting drops the hexadecimal brace escapes first; normalising strips marks, throws out blank
 * lines and, if four or more are left, lets the longest stand alone and joins the others around
 * it. Length and blankness are judged on a copy with the text escapes stripped, limited to
 * kMarkupTextLimit units. The caller passes in the set of blank characters.
 */
#include "script/message/message_markup.h"

#include "backends/d3d_font.h"
#include "shell/ui_text_string.h"

#include <algorithm>
#include <array>

namespace message_markup {
namespace {

constexpr std::int32_t kBlankSetText = 13;

// White space as a wide pattern's `\s` knows it: the ASCII controls and
// blank, and the Unicode spaces (the ideographic space among them).
bool is_space(char16_t c)
{
  switch (c) {
    case u' ':
    case u'\u0085':
    case u'\u00A0':
    case u'\u1680':
    case u'\u2028':
    case u'\u2029':
    case u'\u202F':
    case u'\u205F':
    case u'\u3000':
      return true;
    default:
      return (c >= u'\t' && c <= u'\r') || (c >= u'\u2000' && c <= u'\u200A');
  }
}

bool is_word_char(char16_t c)
{
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool is_hex_digit(char16_t c)
{
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool is_simple_mark(char16_t c) { return c == u'*' || c == u'@' || c == u'+' || c == u'!'; }

bool in_set(char16_t c, std::u16string_view set) { return set.find(c) != std::u16string_view::npos; }

// One pass of mark removal: an ampersand mark at the line's start, then
// every simple mark.
std::u16string without_marks_once(const std::u16string& line)
{
  // The ampersand goes together with an optional minus and one word character: "&-3abc" becomes
  // "abc". Without that word character the ampersand stays.
  std::size_t start = 0;
  if (!line.empty() && line[0] == u'&') {
    std::size_t i = 1;
    if (i < line.size() && line[i] == u'-') ++i;
    if (i < line.size() && is_word_char(line[i])) start = i + 1;
  }
  std::u16string out;
  out.reserve(line.size() - start);
  for (std::size_t i = start; i < line.size(); ++i)
    if (!is_simple_mark(line[i])) out += line[i];
  return out;
}

// One pass can bring a new ampersand to the front: "*&ab" becomes "&ab", and the next pass makes
// it "b". Each repeat needs a shorter line, so the loop ends.
void remove_marks(std::u16string& line)
{
  for (;;) {
    std::u16string next = without_marks_once(line);
    const bool shorter = next.size() < line.size();
    line = std::move(next);
    if (!shorter) return;
  }
}

// The result points into the caller's buffer and is valid only as long as that is. The buffer's
// extra unit leaves room for the terminator, which sets the length of the view.
std::u16string_view visible_text(std::u16string_view line, std::array<char16_t, kMarkupTextLimit + 1>& buffer)
{
  const std::size_t n = std::min(line.size(), kMarkupTextLimit);
  strip_text_escapes(buffer.data(), buffer.size(), line.data(), line.data() + n, 0);
  return std::u16string_view(buffer.data());
}

// Forward: the index just past the group whose `[` is at `i`; backward: the
// index of the `[` of the group whose `]` is at `i`. npos when unmatched.
std::size_t skip_group(std::u16string_view text, std::size_t i, bool forward)
{
  const char16_t closing = forward ? u']' : u'[';
  if (forward) {
    const std::size_t close = text.find(closing, i + 1);
    return close == std::u16string_view::npos ? close : close + 1;
  }
  // At index 0, i - 1 would wrap round to npos and search the whole text.
  const std::size_t close = i == 0 ? std::u16string_view::npos : text.rfind(closing, i - 1);
  return close;
}

}  // namespace

// Removes "{1F}" and also "{}", as no digit is required. With any other content, or no closing
// brace, the brace is copied as text and scanning goes on behind it, so "{base/ruby}" survives.
std::u16string WithoutBraceEscapes(std::u16string_view text)
{
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == u'{') {
      std::size_t j = i + 1;
      while (j < text.size() && is_hex_digit(text[j])) ++j;
      if (j < text.size() && text[j] == u'}') {
        i = j + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

// Read from the text table on the first call and kept; later calls return the same string.
const std::u16string& BlankSet()
{
  static const std::u16string blanks = ui_text_string(ui_text_table::system, kBlankSetText);
  return blanks;
}

// Text without a line break gives exactly one line, even an empty one. With breaks, empty lines
// are dropped, so CR LF does not yield an extra line and "\n" alone gives no lines at all.
std::vector<std::u16string> SplitScriptText(std::u16string_view text)
{
  const std::u16string t = WithoutBraceEscapes(text);
  std::vector<std::u16string> lines;
  if (t.find_first_of(u"\r\n") == std::u16string::npos) {
    lines.push_back(t);
    return lines;
  }
  std::u16string current;
  for (char16_t c : t) {
    if (c == u'\r' || c == u'\n') {
      if (!current.empty()) lines.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

std::size_t VisibleLength(std::u16string_view line)
{
  std::array<char16_t, kMarkupTextLimit + 1> buffer;
  return visible_text(line, buffer).size();
}

bool IsBlankLine(std::u16string_view line, std::u16string_view blanks)
{
  std::array<char16_t, kMarkupTextLimit + 1> buffer;
  const std::u16string_view visible = visible_text(line, buffer);
  // A line with nothing visible counts as blank, since all_of is true for an empty range.
  return std::all_of(visible.begin(), visible.end(), [&](char16_t c) { return is_space(c) || in_set(c, blanks); });
}

// Trims blanks and bracket groups from both ends, then puts the last leading group back: "[a]
// [b]Text[c]" becomes "[b]Text" when the space is in the blank set. If that last group is empty,
// none is put back.
std::u16string CleanBacklogLine(std::u16string_view line, std::u16string_view blanks)
{
  line = line.substr(0, std::min(line.size(), kMarkupTextLimit));
  std::size_t first = 0;
  std::u16string_view leading_group;
  while (first < line.size()) {
    if (in_set(line[first], blanks)) {
      ++first;
    } else if (line[first] == u'[') {
      const std::size_t next = skip_group(line, first, true);
      if (next == std::u16string_view::npos) break;
      // next lies one past the closing bracket, so the content is two shorter than the group: for
      // "[b]" at 0, next is 3 and the length 1.
      leading_group = line.substr(first + 1, next - first - 2);
      first = next;
    } else {
      break;
    }
  }
  std::size_t last = line.size();  // exclusive
  while (last > first) {
    const char16_t c = line[last - 1];
    if (in_set(c, blanks)) {
      --last;
    } else if (c == u']') {
      const std::size_t open = skip_group(line, last - 1, false);
      // An opening bracket before `first` belongs to a group already consumed. In "[a]b]" the last
      // bracket finds the one at 0, so it stays as text.
      if (open == std::u16string_view::npos || open < first) break;
      last = open;
    } else {
      break;
    }
  }
  const std::u16string_view core = line.substr(first, last - first);
  if (leading_group.empty()) return std::u16string(core);
  std::u16string out;
  out.reserve(leading_group.size() + core.size() + 2);
  out += u'[';
  out += leading_group;
  out += u']';
  out += core;
  if (out.size() > kMarkupTextLimit) out.resize(kMarkupTextLimit);
  return out;
}

// The range is half-open, and an empty one gives an empty string. "A" and "B" become "A []B"; a
// line cleaned down to nothing still adds its separator.
std::u16string JoinBacklogLines(const std::u16string* first, const std::u16string* last, std::u16string_view blanks)
{
  std::u16string out;
  for (const std::u16string* line = first; line != last; ++line) {
    if (line != first) out += u" []";
    out += CleanBacklogLine(*line, blanks);
  }
  return out;
}

void NormaliseBacklogLines(std::vector<std::u16string>& lines, std::u16string_view blanks)
{
  for (std::u16string& line : lines) remove_marks(line);
  // Shorter lists keep their blank lines. Dropping blanks can bring the count below four, and then
  // nothing is joined.
  if (lines.size() >= 4) std::erase_if(lines, [&](const std::u16string& line) { return IsBlankLine(line, blanks); });
  if (lines.size() < 4) return;

  std::vector<std::size_t> lengths;
  lengths.reserve(lines.size());
  for (const std::u16string& line : lines) lengths.push_back(VisibleLength(line));
  const std::size_t longest = *std::max_element(lengths.begin(), lengths.end());
  const std::size_t m = static_cast<std::size_t>(std::find(lengths.begin(), lengths.end(), longest) - lengths.begin());
  const std::size_t m_last =
      lengths.size() - 1 -
      static_cast<std::size_t>(std::find(lengths.rbegin(), lengths.rend(), longest) - lengths.rbegin());

  // These point into `lines`, so the result is built apart and moved in at the end.
  const std::u16string* begin = lines.data();
  const std::u16string* end = lines.data() + lines.size();
  std::vector<std::u16string> result;
  if (m == 0) {
    result = {lines[0], JoinBacklogLines(begin + 1, end, blanks)};
  } else if (m_last == lines.size() - 1) {
    result = {JoinBacklogLines(begin, begin + m_last, blanks), lines[m_last]};
  } else {
    result = {JoinBacklogLines(begin, begin + m, blanks), lines[m], JoinBacklogLines(begin + m + 1, end, blanks)};
  }
  lines = std::move(result);
}

}  // namespace message_markup
