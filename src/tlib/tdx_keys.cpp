#include "tlib/tdx_keys.h"

#include <algorithm>

#include "foundation/utf_text.h"

namespace {

bool is_ascii(std::string_view s)
{
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

template <class C>
void upper_ascii(std::basic_string<C>& s)
{
  for (C& c : s)
    if (c >= C('a') && c <= C('z')) c = static_cast<C>(c - C('a') + C('A'));
}

}  // namespace

// ASCII is the same in UTF-8 and in every ANSI code page, so most keys need
// no conversion. Upper-casing changes the single-byte letters only; it works
// on the wide form, so that trail bytes of double-byte characters stay.
std::string tdx_key_from_utf8(std::string_view utf8, bool upper_case)
{
  if (is_ascii(utf8)) {
    std::string key(utf8);
    if (upper_case) upper_ascii(key);
    return key;
  }
  std::u16string wide = utf8_to_u16(utf8);
  if (upper_case) upper_ascii(wide);
  return u16_to_code_page(wide);
}

std::string_view tdx_key_view(std::string_view utf8, bool upper_case, std::string& storage)
{
  if (is_ascii(utf8)) {
    if (!upper_case || std::none_of(utf8.begin(), utf8.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return utf8;
    storage.assign(utf8);
    upper_ascii(storage);
    return storage;
  }
  storage = tdx_key_from_utf8(utf8, upper_case);
  return storage;
}

std::string tdx_key_to_utf8(std::string_view ansi)
{
  if (is_ascii(ansi)) return std::string(ansi);
  return u16_to_utf8(code_page_to_u16(ansi));
}

std::u16string tdx_key_to_wide(std::string_view ansi)
{
  if (is_ascii(ansi)) return std::u16string(ansi.begin(), ansi.end());
  return code_page_to_u16(ansi);
}

std::u16string tdx_utf8_to_wide(std::string_view utf8)
{
  if (is_ascii(utf8)) return std::u16string(utf8.begin(), utf8.end());
  return utf8_to_u16(utf8);
}
