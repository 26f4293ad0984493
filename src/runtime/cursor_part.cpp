/*
 * Refreshes a cursor record from the system pointer at most once per update count, and reports a
 * change only when the position differs.
 */
#include "runtime/cursor_part.h"

#include "shell/main_window.h"

namespace tobiro::input_info {

bool in_viewport(int x, int y)
{
  const RECT& r = main_window::game_area.rect;
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

void update_cursor(input_inf_t::cursor_t& cursor)
{
  const client_point_t p = system_pointer()->position();
  // Pixel (10, 20) is stored as its centre, (10.5, 20.5).
  const float x = float(p.x) + 0.5f, y = float(p.y) + 0.5f;
  if (x == cursor.x && y == cursor.y) return;
  cursor.x = x;
  cursor.y = y;
  cursor.inside = in_viewport(p.x, p.y);
  if (cursor.owner) ++cursor.owner->change_counter;
}

void bring_up_to_date(input_inf_t::cursor_t& cursor)
{
  if (cursor.update_counter == cursor.updated_to) return;
  cursor.updated_to = cursor.update_counter;
  update_cursor(cursor);
}

}  // namespace tobiro::input_info
