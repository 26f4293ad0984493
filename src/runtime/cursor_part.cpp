#include "runtime/cursor_part.h"

#include "shell/main_window.h"

#include <SDL.h>

namespace tobiro::input_info {
namespace {

client_point_t read_system_cursor()
{
  client_point_t p;
  SDL_GetGlobalMouseState(&p.x, &p.y);
  if (SDL_Window* window = main_window::window_sdl()) {
    int left = 0, top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    p.x -= left;
    p.y -= top;
  }
  return p;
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
