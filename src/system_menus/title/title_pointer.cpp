/*
 * Moves the pointer and posts mouse messages for the title, all through the replaceable functions
 * of one shared table. Callers work in back-buffer pixels; points become client points just before
 * posting, and screen points before the platform cursor is set.
 */
#include "system_menus/title/title_pointer.h"

#include "backends/input/di_application.h"
#include "menu_toolkit/widgets.h"
#include "platform/pointer.h"
#include "platform/posted_messages.h"
#include "platform/window_messages.h"
#include "shell/main_window.h"
#include "shell/pointer_glide.h"

namespace {

void put_platform_pointer(POINT buffer_point)
{
  SDL_Window* window = main_window::window_sdl();
  if (!window) return;
  POINT p = BufferToClient(window, main_window::screen_width, main_window::screen_height, buffer_point);
  if (ClientToScreen(window, &p)) SetCursorPos(p.x, p.y);
}

POINT client_of(POINT buffer_point)
{
  SDL_Window* window = main_window::window_sdl();
  return window ? BufferToClient(window, main_window::screen_width, main_window::screen_height, buffer_point)
                : buffer_point;
}

// The high bit of a key's state byte is set while it is held; without input, every key counts as
// up.
bool down(int vk) { return g_input && (g_input->keys[vk] & 0x80); }

WPARAM button_flags()
{
  WPARAM flags = 0;
  if (g_input && g_input->mouse.buttons[0]) flags |= MK_LBUTTON;
  if (g_input && g_input->mouse.buttons[1]) flags |= MK_RBUTTON;
  if (down(0x10)) flags |= MK_SHIFT;
  if (down(0x11)) flags |= MK_CONTROL;
  return flags;
}

}  // namespace

title_io& TitleIo()
{
  static title_io io{menu2::ReadMenuPointer, put_platform_pointer, post_mouse_message, post_key_down};
  return io;
}

void PostTitleMouse(UINT message)
{
  POINT p{};
  TitleIo().read_pointer(&p);
  TitleIo().post_mouse(message, button_flags(), client_of(p));
}

void MoveTitlePointer(POINT buffer_point)
{
  TitleIo().put_pointer(buffer_point);
  // A glide left running could carry the pointer away from this point again.
  PointerGlide() = pointer_glide_t{};
  TitleIo().post_mouse(WM_MOUSEMOVE, button_flags(), client_of(buffer_point));
}

void RefreshTitlePointer()
{
  POINT p{};
  // If the pointer cannot be read, nothing is moved or posted.
  if (TitleIo().read_pointer(&p)) MoveTitlePointer(p);
}
