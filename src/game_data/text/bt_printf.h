// printf-style formatting of wide text into fixed buffers of 64, 1024 or
// 4096 characters (terminator included); output that does not fit is cut.
// The formats follow the conventions of foundation/format.h.
#pragma once

#include <cstddef>

namespace tobiro::battle {

int swprintf_64(char16_t (&buffer)[64], const char16_t* format, ...);
int swprintf_1024(char16_t (&buffer)[1024], const char16_t* format, ...);
int swprintf_4096(char16_t (&buffer)[4096], const char16_t* format, ...);

}  // namespace tobiro::battle
