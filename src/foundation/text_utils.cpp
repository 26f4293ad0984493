#include "foundation/text_utils.h"

#include "foundation/grapheme.h"
#include "platform/icu_text.h"

namespace {

std::u16string_view view_of(const char16_t* text, std::int32_t length)
{
  if (!text) return {};
  if (length < 0) return std::u16string_view(text);
  return std::u16string_view(text, static_cast<std::size_t>(length));
}

// The runtime's wide printable class: letters, digits, punctuation and blanks;
// not the C0 and C1 controls, DEL, surrogates or non-characters.
bool runtime_printable(char32_t c)
{
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if (c == 0x2028 || c == 0x2029) return false;
  return c < 0xFFFE;
}

}  // namespace

bool is_wide_space(char32_t c)
{
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::u16string_view trim_wstring_view(std::u16string_view v)
{
  std::size_t begin = 0;
  std::size_t end = v.size();
  while (begin < end && is_wide_space(v[begin])) ++begin;
  while (end > begin && is_wide_space(v[end - 1])) --end;
  return v.substr(begin, end - begin);
}

void trim_right_spaces(std::u16string& text)
{
  std::size_t end = text.size();
  while (end > 0 && is_wide_space(text[end - 1])) --end;
  text.resize(end);
}

std::u16string trim_wstring(const char16_t* text, std::int32_t length)
{
  return std::u16string(trim_wstring_view(view_of(text, length)));
}

std::u16string normalize_line_ends(const char16_t* text, std::int32_t length)
{
  const std::u16string_view v = view_of(text, length);
  std::u16string out;
  out.reserve(v.size() + v.size() / 8);
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == u'\r') {
      if (i + 1 < v.size() && v[i + 1] == u'\n') ++i;
      out += u"\r\n";
    } else if (v[i] == u'\n') {
      out += u"\r\n";
    } else {
      out += v[i];
    }
  }
  return out;
}

bool append_printable_segment(std::u16string_view grapheme, std::u16string& output)
{
  if (grapheme.empty()) return true;
  char32_t c = grapheme[0];
  if (c >= 0xD800 && c <= 0xDBFF) {
    if (grapheme.size() < 2 || grapheme[1] < 0xDC00 || grapheme[1] > 0xDFFF) return true;
    c = (c << 10) + grapheme[1] - 56613888u;
  } else if (c >= 0xDC00 && c <= 0xDFFF) {
    return true;
  }
  const bool icu = GRAPHEME::icu_usable();
  const bool printable = icu ? platform::icu::is_print(c) : (c > 0xFFFE || runtime_printable(c));
  if (printable) {
    output += grapheme;
    return true;
  }
  const bool space = icu ? platform::icu::is_space(c) : (c < 0xFFFF && is_wide_space(c));
  if (space) output += u' ';
  return true;
}
