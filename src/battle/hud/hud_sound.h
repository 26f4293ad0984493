// Where the head-up display plays its own sounds (the alarm). The game
// plays them as the back end's sound effects; the null player is silent.
#pragma once

#include <string>
#include <vector>

#include "foundation/service_slot.h"

class DSSound;

namespace tobiro::Interface {

class hud_sound_t {
 public:
  virtual ~hud_sound_t() = default;
  // Plays the sound effect at the volume factor; with a list, each channel
  // it starts is appended with a reference for the caller.
  virtual void play(const std::u16string& id, float volume, std::vector<DSSound*>* channels) = 0;
};

// Silence: no channel starts.
class null_hud_sound_t : public hud_sound_t {
 public:
  void play(const std::u16string&, float, std::vector<DSSound*>*) override {}
};

service_slot<hud_sound_t>& hud_sound();

// The back end's sound effects; an empty id or a factor not above 0 plays
// nothing.
hud_sound_t& back_end_hud_sound();

}  // namespace tobiro::Interface
