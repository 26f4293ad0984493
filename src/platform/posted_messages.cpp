#include "platform/posted_messages.h"

namespace {

Uint32 event_type()
{
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

}  // namespace

bool post_window_message(UINT message, WPARAM wparam, LPARAM lparam)
{
  SDL_Event e{};
  e.type = event_type();
  e.user.code = static_cast<Sint32>(message);
  e.user.data1 = reinterpret_cast<void*>(wparam);
  e.user.data2 = reinterpret_cast<void*>(lparam);
  return SDL_PushEvent(&e) == 1;
}

bool posted_message_of(const SDL_Event& event, platform::window_message& out)
{
  if (event.type != event_type()) return false;
  out.message = static_cast<uint32_t>(event.user.code);
  out.wparam = reinterpret_cast<WPARAM>(event.user.data1);
  out.lparam = reinterpret_cast<LPARAM>(event.user.data2);
  return true;
}
