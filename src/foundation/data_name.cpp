/*
 * Folds, compares, orders and hashes data names through upper_data_name_unit, one UTF-16 unit at a
 * time, so that the forms agree with one another. Narrow names take a detour through UTF-16 and
 * back.
 */
#include "foundation/data_name.h"

#include <algorithm>
#include <cstdint>

#include "foundation/utf_text.h"

std::u16string upper_data_name(std::u16string_view name)
{
  std::u16string out(name);
  for (char16_t& c : out) c = upper_data_name_unit(c);
  return out;
}

bool same_data_name(std::u16string_view a, std::u16string_view b)
{
  // With equal lengths the prefix test covers both names whole.
  return a.size() == b.size() && data_name_starts_with(a, b);
}

bool data_name_starts_with(std::u16string_view text, std::u16string_view prefix)
{
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (upper_data_name_unit(text[i]) != upper_data_name_unit(prefix[i])) return false;
  return true;
}

bool data_name_less(std::u16string_view a, std::u16string_view b)
{
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
    return upper_data_name_unit(x) < upper_data_name_unit(y);
  });
}

std::string upper_ansi_data_name(std::string_view name)
{
  const auto ascii_only = [](std::string_view text) {
    std::string out(text);
    for (char& c : out)
      if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(upper_data_name_unit(static_cast<char16_t>(c)));
    return out;
  };
  if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return ascii_only(name);
  const std::u16string wide = code_page_to_u16(name);
  // A name the code page cannot carry there and back would come out with other characters, so it
  // keeps its bytes apart from the ASCII letters.
  if (u16_to_code_page(wide) != name) return ascii_only(name);
  return u16_to_code_page(upper_data_name(wide));
}

std::size_t data_name_hash::operator()(std::u16string_view name) const noexcept
{
  // FNV-1a over the upper-cased units.
  std::uint64_t h = 14695981039346656037ull;
  // Folding before mixing gives "a.PNG" and "A.png" one hash, which containers need because
  // data_name_equal calls them equal.
  for (char16_t c : name) h = (h ^ upper_data_name_unit(c)) * 1099511628211ull;
  return static_cast<std::size_t>(h);
}

const char16_t* file_name_part(const char16_t* path)
{
  const char16_t* name = path;
  // The result points into the path; after a trailing separator it is the empty string at the
  // terminator.
  for (const char16_t* p = path; *p; ++p)
    if (*p == u'\\' || *p == u'/') name = p + 1;
  return name;
}
