/*
 * Converts text by two routes. The cast_run overloads serve the string_cast_t template: buffer
 * types pick the direction, and the caller brings the buffer and its capacity. The whole-string
 * functions return a new string, either sized for the worst case and trimmed, filled through a
 * StringWriter, or built unit by unit, and report no error.
 */
#include "foundation/string_cast.h"

#include <cstring>

#include "foundation/utf_text.h"
#include "platform/utf.h"

namespace tobiro {
namespace detail {

void throw_cast_limit(const char* to, const char* from, const char* what)
{
  throw std::length_error(std::string("string_cast_t<") + to + "," + from + ">::work_t<R> " + what +
                          " limit is std::numeric_limits<int>::max().");
}

TRANS_CODE::result cast_run(const char* src, int length, char16_t* buffer, int capacity, UINT from)
{
  return TRANS_CODE::to_wide(from, src, length, buffer, capacity);
}

TRANS_CODE::result cast_run(const char16_t* src, int length, char* buffer, int capacity, UINT to)
{
  return TRANS_CODE::to_multibyte(to, src, length, buffer, capacity);
}

TRANS_CODE::result cast_run(const char* src, int length, char* buffer, int capacity, UINT from, UINT to)
{
  return TRANS_CODE::recode(from, to, src, length, buffer, capacity);
}

}  // namespace detail

std::string ansi_to_utf8_std_string(const char* text)
{
  // Null text gives two null pointers, so strlen never sees null and the range overload returns an
  // empty string.
  return ansi_to_utf8_std_string(text, text ? text + std::strlen(text) : text);
}

std::string ansi_to_utf8_std_string(const char* first, const char* last)
{
  std::string out;
  if (!first || last <= first) return out;
  TRANS_CODE::StringWriter<char> writer(out);
  TRANS_CODE::recode_writer(CP_THREAD_ACP, CP_UTF8, first, static_cast<int>(last - first), writer);
  return out;
}

}  // namespace tobiro

std::u16string utf8_to_u16(std::string_view text)
{
  std::u16string out(utf16_units_max(text.size()), u'\0');
  // The buffer starts at its upper bound; without this cut to the count written, the result would
  // keep trailing nulls.
  out.resize(utf8_to_utf16(text.data(), text.size(), out.data(), out.size()));
  return out;
}

std::string u16_to_utf8(std::u16string_view text)
{
  std::string out(utf8_bytes_max(text.size()), '\0');
  out.resize(utf16_to_utf8(text.data(), text.size(), out.data(), out.size()));
  return out;
}

std::u16string code_page_to_u16(std::string_view text, UINT code_page)
{
  std::u16string out;
  // The converter takes an int length, so longer text gives an empty string instead of a narrowed
  // length.
  if (text.empty() || text.size() > INT32_MAX) return out;
  TRANS_CODE::StringWriter<char16_t> writer(out);
  TRANS_CODE::to_wide_writer(code_page, text.data(), static_cast<int>(text.size()), writer);
  return out;
}

std::string u16_to_code_page(std::u16string_view text, UINT code_page)
{
  std::string out;
  if (text.empty() || text.size() > INT32_MAX) return out;
  TRANS_CODE::StringWriter<char> writer(out);
  TRANS_CODE::to_multibyte_writer(code_page, text.data(), static_cast<int>(text.size()), writer);
  return out;
}

std::wstring u16_to_wide(std::u16string_view text)
{
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The ++i consumes
    // the low half; an unpaired surrogate is copied as it stands.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

std::u16string wide_to_u16(std::wstring_view text)
{
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    const auto c = static_cast<char32_t>(w);
    if (c >= 0x10000) {
      // Splits what exceeds 0x10000 into two ten-bit halves: 0x1F600 leaves 0xF600, giving D83D
      // and then DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}
