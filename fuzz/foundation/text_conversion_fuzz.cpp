// Arbitrary bytes through every code page and back: never a crash, UTF-8
// output of the decoder is always well formed (a second trip is stable).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/utf_text.h"
#include "platform/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size < 1) return 0;
  static const UINT pages[] = {932, 936, 950, 1252, 20127, 65001, 65000, 3};
  const UINT cp = pages[data[0] % (sizeof pages / sizeof pages[0])];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::u16string wide = code_page_to_u16(bytes, cp);
  const std::string back = u16_to_code_page(wide, cp);
  (void)back;

  const std::u16string from_utf8 = utf8_to_u16(bytes);
  const std::string utf8 = u16_to_utf8(from_utf8);
  if (utf8_to_u16(utf8) != from_utf8) std::abort();

  // Raw UTF-16 units (odd surrogates included) to UTF-8 and back.
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                     (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
  const std::string encoded = u16_to_utf8(units);
  if (u16_to_utf8(utf8_to_u16(encoded)) != encoded) std::abort();

  char16_t small[7];
  TRANS_CODE::to_wide(cp, bytes.data(), static_cast<int>(bytes.size()), small, 7);
  char narrow[7];
  TRANS_CODE::to_multibyte(cp, units.data(), static_cast<int>(units.size()), narrow, 7);
  return 0;
}
