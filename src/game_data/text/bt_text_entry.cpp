/*
 * Converts an entry's UTF-8 text to wide or ANSI form when first asked and keeps the result in the
 * entry until new text is assigned.
 */
#include "game_data/text/bt_text_entry.h"

#include "foundation/string_cast.h"

namespace tobiro::battle {

const basic_string_t<char16_t>& bt_text_entry_t::wide(const bt_text_entry_t* entry)
{
  static const basic_string_t<char16_t> empty;
  if (!entry) return empty;
  // Lookups hand out const entries, so the cast lets the cache be filled through them.
  auto& form = const_cast<bt_text_entry_t*>(entry)->wide_form;
  if (!form) form = std::make_unique<basic_string_t<char16_t>>(utf8_to_wstring_t(entry->text));
  return *form;
}

const basic_string_t<char>& bt_text_entry_t::ansi(const bt_text_entry_t* entry)
{
  static const basic_string_t<char> empty;
  if (!entry) return empty;
  auto& form = const_cast<bt_text_entry_t*>(entry)->ansi_form;
  if (!form) form = std::make_unique<basic_string_t<char>>(utf8_to_ansi_string_t(entry->text));
  return *form;
}

void bt_text_assign(bt_text_entry_t& entry, basic_string_t<char8_t> text)
{
  entry.text = std::move(text);
  // Without these resets the accessors would go on returning the old text. References obtained
  // earlier from either accessor end here.
  entry.ansi_form.reset();
  entry.wide_form.reset();
}

}  // namespace tobiro::battle
