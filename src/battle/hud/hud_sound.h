// Where the head-up display plays its own sounds (the alarm): the sound
// effects of the back end unless a test puts a recorder in place.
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
  virtual void play(const std::u16string& id, float volume, std::vector<DSSound*>* channels);
};

service_slot<hud_sound_t>& hud_sound();

}  // namespace tobiro::Interface
