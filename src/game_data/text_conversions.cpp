/*
 * Converts between wide, UTF-8 and narrow text.
 */
#include "game_data/text_conversions.h"

#include "foundation/string_cast.h"
#include "foundation/utf_text.h"

namespace tobiro::data {

std::string shared_wstring_utf8(const wstring_t& text) { return u16_to_utf8(text.view()); }

std::u16string to_wstring_acp(const char* text, long long length)
{
  const string_cast_t<char16_t, char>::work_t<int> work(text, length);
  // The call without a buffer only measures. The second may write n + 1 units because the string's
  // storage has a terminator after its n characters.
  const int n = work(nullptr, 0);
  if (n <= 0) return {};
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  const int written = work(out.data(), n + 1);
  out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return out;
}

}  // namespace tobiro::data
