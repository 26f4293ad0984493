/*
 * Each user_* call writes the new state into the control first and then runs the page's on_command
 * or on_scroll, so a handler reads what the user did from the control itself. An id without a
 * control changes no state, yet the handler still runs. The two text functions at the end convert
 * between edit box texts and numbers.
 */
#include "shell/config_page.h"

#include "foundation/log.h"

#include <limits>

void config_page::user_check(int id, bool checked)
{
  if (page_control* c = find(id)) c->value = checked ? 1 : 0;
  on_command(id);
}

void config_page::user_press(int id) { on_command(id); }

void config_page::user_type(int id, const std::u16string& text)
{
  if (page_control* c = find(id)) c->text = text;
  on_command(id);
}

void config_page::user_choose(int id, int index)
{
  if (page_control* c = find(id)) c->value = index;
  on_command(id);
}

void config_page::user_slide(int id, int position, scroll_code code)
{
  if (page_control* c = find(id)) c->value = position;
  on_scroll(id, code);
}

page_control* config_page::find(int id)
{
  for (page_control& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

const page_control* config_page::find(int id) const
{
  for (const page_control& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

page_control& config_page::control(int id)
{
  if (page_control* c = find(id)) return *c;
  // Every id a page asks for is one it added; a slip lands on a spare.
  debug_log("config_page: no control %d", id);
  static page_control spare;
  // There is one spare for all pages, and it is blanked on each miss so that nothing written to it
  // earlier shows up as a control's state.
  spare = page_control{};
  return spare;
}

page_control& config_page::add(int id, control_type type, int row, std::u16string text, std::u16string tooltip)
{
  page_control& c = controls_.emplace_back();
  c.id = id;
  c.type = type;
  c.row = row;
  c.text = std::move(text);
  c.tooltip = std::move(tooltip);
  return c;
}

void config_page::end(bool ok)
{
  ended = true;
  ended_ok = ok;
}

bool read_unsigned(const std::u16string& text, uint32_t& value)
{
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  if (i == text.size() || text[i] < u'0' || text[i] > u'9') return false;
  uint64_t number = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    number = number * 10 + (text[i] - u'0');
    // Clamping after each digit keeps the next multiplication by ten within 64 bits, however long
    // the text is: "4294967296" becomes 4294967295 and further digits leave it there.
    if (number > std::numeric_limits<uint32_t>::max()) number = std::numeric_limits<uint32_t>::max();
  }
  value = static_cast<uint32_t>(number);
  return true;
}

std::u16string decimal_text(int64_t value)
{
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}
