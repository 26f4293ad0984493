// One text of the battle text document, with its wide and ANSI forms made
// on first request.
#pragma once

#include <memory>

#include "foundation/string_t.h"

namespace tobiro::battle {

struct bt_text_entry_t {
  basic_string_t<char8_t> text;
  std::unique_ptr<basic_string_t<char>> ansi_form;
  std::unique_ptr<basic_string_t<char16_t>> wide_form;

  // The entry's wide and ANSI forms, made on first request and kept; a null
  // entry gives an empty string.
  static const basic_string_t<char16_t>& wide(const bt_text_entry_t* entry);
  static const basic_string_t<char>& ansi(const bt_text_entry_t* entry);
};

// Takes the new text and drops both cached forms.
void bt_text_assign(bt_text_entry_t& entry, basic_string_t<char8_t> text);

}  // namespace tobiro::battle
