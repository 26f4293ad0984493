/*
 * Wraps window messages in one registered SDL user event type, with the message in code and the
 * two parameters in the data pointers, and unwraps them again. Flushing has to clear device events
 * and posted ones separately, since posted messages all share that one type.
 */
#include "platform/posted_messages.h"

#include <vector>

#include "platform/window_messages.h"

namespace {

Uint32 event_type()
{
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

constexpr UINT kKeyFirst = 0x0100, kUnichar = 0x0109;
constexpr UINT kButtonFirst = 0x0201, kWheelLast = 0x020E;

// Takes the posted messages within [first, last] off the queue; the others
// go back in their order.
void drop_posted(UINT first, UINT last)
{
  // Kept messages are pushed back only after the loop; pushed at once, they would be fetched again
  // and the loop would not end.
  std::vector<SDL_Event> kept;
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, event_type(), event_type()) == 1) {
    const UINT message = static_cast<UINT>(e.user.code);
    if (message < first || message > last) kept.push_back(e);
  }
  for (SDL_Event& k : kept) SDL_PushEvent(&k);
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

bool post_mouse_message(UINT message, WPARAM flags, POINT client)
{
  // x fills the low 16 bits and y the next 16: the point (-1, 5) packs to 0x5FFFF, its x kept as
  // 0xFFFF.
  return post_window_message(message, flags, static_cast<LPARAM>((client.y & 0xFFFF) << 16 | (client.x & 0xFFFF)));
}

bool post_key_down(UINT vk) { return post_window_message(WM_KEYDOWN, vk, 1); }

bool posted_message_of(const SDL_Event& event, platform::window_message& out)
{
  if (event.type != event_type()) return false;
  out.message = static_cast<uint32_t>(event.user.code);
  out.wparam = reinterpret_cast<WPARAM>(event.user.data1);
  out.lparam = reinterpret_cast<LPARAM>(event.user.data2);
  return true;
}

void flush_input_messages()
{
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  drop_posted(kKeyFirst, kUnichar);
  // Mouse motion lies outside both this range and the posted one, so it stays queued.
  SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEWHEEL);
  drop_posted(kButtonFirst, kWheelLast);
}
