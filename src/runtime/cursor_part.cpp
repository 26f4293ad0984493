#include "runtime/cursor_part.h"

#include "platform/pointer.h"
#include "shell/main_window.h"

namespace tobiro::input_info {
namespace {

// The pointer in back-buffer pixels: the window may show the back buffer
// smaller or larger than it is, on a desktop too small for it or after the
// player resized the window.
client_point_t read_system_cursor()
{
  POINT p{};
  GetCursorPos(&p);
  if (SDL_Window* window = main_window::window_sdl()) {
    ScreenToClient(window, &p);
    p = ClientToBuffer(window, main_window::screen_width, main_window::screen_height, p);
  }
  return client_point_t{int(p.x), int(p.y)};
}

}  // namespace

client_point_t (*system_cursor)() = read_system_cursor;

bool in_viewport(int x, int y)
{
  const RECT& r = main_window::game_area.rect;
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

void update_cursor(input_inf_t::cursor_t& cursor)
{
  const client_point_t p = system_cursor();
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
