/*
 * Folds one UTF-16 unit to upper case, always giving back exactly one unit.
 */
#include "platform/data_name_fold.h"

#include <unicode/uchar.h>

char16_t upper_data_name_unit(char16_t c)
{
  if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  const UChar32 u = u_toupper(c);
  return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}
