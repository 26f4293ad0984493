#include "camp/lists/sort_mode_text.h"

#include <vector>

namespace tobiro::camp {
namespace {

bool is_break(char16_t c) { return c == u'\r' || c == u'\n'; }
bool is_line_end(char16_t c) { return is_break(c) || c == u'\u2028' || c == u'\u2029'; }
bool is_space(char16_t c)
{
  return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\u00A0' || c == u'\uFEFF' || c == u'\u3000' ||
         is_line_end(c);
}

struct explanations_t {
  std::vector<std::u16string> texts;
  std::size_t rest = 0;  // where the text after the last explanation starts
};

// Every run of tabs followed by text up to the next tab or line break.
explanations_t explanations(std::u16string_view s)
{
  explanations_t out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != u'\t') {
      ++i;
      continue;
    }
    while (i < s.size() && s[i] == u'\t') ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != u'\t' && !is_break(s[i])) ++i;
    if (i > start) {
      out.texts.emplace_back(s.substr(start, i - start));
      out.rest = i;
    }
  }
  return out;
}

// The last line that is not blank, from its first character that is no
// tab, when the rest of the text is blank and the line holds two
// characters at least from there.
std::u16string closing_note(std::u16string_view s)
{
  std::size_t end = s.size();
  while (end > 0 && is_space(s[end - 1])) --end;
  if (end == 0) return {};
  std::size_t line_start = end - 1;
  while (line_start > 0 && !is_line_end(s[line_start - 1])) --line_start;
  std::size_t line_end = end;
  while (line_end < s.size() && !is_line_end(s[line_end])) ++line_end;
  std::size_t p = line_start;
  while (p < line_end && s[p] == u'\t') ++p;
  if (line_end - p < 2) return {};
  return std::u16string(s.substr(p, line_end - p));
}

std::u16string balloon_breaks(std::u16string_view s)
{
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    if (!is_break(s[i])) {
      out += s[i++];
      continue;
    }
    while (i < s.size() && is_break(s[i])) ++i;
    out += u"/{00}";
  }
  return out;
}

}  // namespace

std::u16string sort_mode_description(std::u16string_view source, std::int32_t mode)
{
  const explanations_t found = explanations(source);
  std::u16string description;
  if (mode >= 0 && std::size_t(mode) < found.texts.size()) description = found.texts[std::size_t(mode)];
  if (mode != 2) {
    const std::u16string note = closing_note(source.substr(found.rest));
    if (!note.empty()) description += (description.empty() ? u"" : u"\n") + note;
  }
  return balloon_breaks(description);
}

}  // namespace tobiro::camp
