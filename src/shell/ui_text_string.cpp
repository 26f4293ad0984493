/*
 * Turns a null lookup result into an empty string, since a std::u16string must not be built from
 * null.
 */
#include "shell/ui_text_string.h"

std::u16string ui_text_string(ui_text_table table, std::int32_t id)
{
  const char16_t* text = get_ui_text(table, id);
  return text ? text : u"";
}
