#include "foundation/data_name.h"

#include <unicode/uchar.h>

char16_t upper_data_name_unit(char16_t c)
{
  if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  const UChar32 u = u_toupper(c);
  return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

std::u16string upper_data_name(std::u16string_view name)
{
  std::u16string out(name);
  for (char16_t& c : out) c = upper_data_name_unit(c);
  return out;
}

bool same_data_name(std::u16string_view a, std::u16string_view b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper_data_name_unit(a[i]) != upper_data_name_unit(b[i])) return false;
  return true;
}

const char16_t* file_name_part(const char16_t* path)
{
  const char16_t* name = path;
  for (const char16_t* p = path; *p; ++p)
    if (*p == u'\\' || *p == u'/') name = p + 1;
  return name;
}
