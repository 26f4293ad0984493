/*
 * Turns a virtual-key code into a shared string, sending the name through the white-space filter
 * when the language sets no word divider.
 */
#include "game_data/text/key_name_text.h"

#include "backends/input/di_application.h"
#include "shell/language_table.h"

namespace tobiro::battle {
namespace {

// Testing single UTF-16 units is enough, as no surrogate is listed and pairs therefore survive
// whole.
bool is_white_space(char16_t c)
{
  switch (c) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u' ':
    case u'\u00a0':
    case u'\u1680':
    case u'\u2028':
    case u'\u2029':
    case u'\u202f':
    case u'\u205f':
    case u'\u3000':
    case u'\ufeff':
      return true;
    default:
      // The range holds eleven spaces; U+200B lies just past it and is kept.
      return c >= u'\u2000' && c <= u'\u200a';
  }
}

}  // namespace

std::u16string remove_white_space(std::u16string_view text)
{
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text)
    if (!is_white_space(c)) out.push_back(c);
  return out;
}

basic_string_t<char16_t> key_name_text(int vk)
{
  const std::u16string name = DIApplication::GetKeyNameByVk(vk);
  if (INTERNATIONAL::LocalizeInfoEx::instance().worddivider) return basic_string_t<char16_t>(std::u16string_view(name));
  return basic_string_t<char16_t>(std::u16string_view(remove_white_space(name)));
}

}  // namespace tobiro::battle
