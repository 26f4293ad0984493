// The numbers of the private messages posted to the window since the last
// call; other events in SDL's queue are dropped on the way.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/posted_messages.h"

inline std::vector<UINT> drain_posted_messages()
{
  std::vector<UINT> out;
  SDL_Event e;
  platform::window_message m;
  while (SDL_PollEvent(&e))
    if (posted_message_of(e, m)) out.push_back(m.message);
  return out;
}
