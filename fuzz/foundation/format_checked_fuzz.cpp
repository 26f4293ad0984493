// Data-supplied patterns through the checked formatter: never a crash and
// never more output than the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const tobiro::format::arg args[] = {tobiro::format::arg(42),
                                      tobiro::format::arg(u"wide"),
                                      tobiro::format::arg("narrow"),
                                      tobiro::format::arg(-1.5),
                                      tobiro::format::arg(static_cast<const char16_t*>(nullptr)),
                                      tobiro::format::arg(~0ull)};
  const std::string narrow_pattern(reinterpret_cast<const char*>(data), size);
  std::string narrow_out;
  tobiro::format::format_checked_to(narrow_out, 4096, narrow_pattern, args, 65001);
  if (narrow_out.size() > 4096) std::abort();

  std::u16string wide_pattern(size / 2, u'\0');
  for (std::size_t i = 0; i < wide_pattern.size(); ++i)
    wide_pattern[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  std::u16string wide_out;
  tobiro::format::format_checked_to(wide_out, 4096, wide_pattern, args);
  if (wide_out.size() > 4096) std::abort();
  return 0;
}
