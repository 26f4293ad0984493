/*
 * Each variadic front end passes its buffer's size and argument list to one shared helper, which
 * formats into a temporary string and copies it out.
 */
#include "game_data/text/bt_printf.h"

#include <cstdarg>
#include <string>

#include "foundation/format.h"

namespace tobiro::battle {
namespace {

int format_into(char16_t* buffer, std::size_t capacity, const char16_t* format, va_list ap)
{
  std::u16string out;
  // One character is held back for the terminator: a 64-character buffer takes at most 63. The
  // returned count excludes the terminator and does not tell that text was cut.
  format::vformat_to(out, capacity - 1, format, ap);
  out.copy(buffer, out.size());
  buffer[out.size()] = u'\0';
  return static_cast<int>(out.size());
}

}  // namespace

int swprintf_64(char16_t (&buffer)[64], const char16_t* format, ...)
{
  va_list ap;
  va_start(ap, format);
  const int n = format_into(buffer, 64, format, ap);
  va_end(ap);
  return n;
}

int swprintf_1024(char16_t (&buffer)[1024], const char16_t* format, ...)
{
  va_list ap;
  va_start(ap, format);
  const int n = format_into(buffer, 1024, format, ap);
  va_end(ap);
  return n;
}

int swprintf_4096(char16_t (&buffer)[4096], const char16_t* format, ...)
{
  va_list ap;
  va_start(ap, format);
  const int n = format_into(buffer, 4096, format, ap);
  va_end(ap);
  return n;
}

}  // namespace tobiro::battle
