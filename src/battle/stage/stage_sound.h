// Where the stage's sound callbacks play their sounds: the sound effects
// of the back end unless a test puts a recorder in place.
#pragma once

#include <string>

#include "foundation/service_slot.h"

namespace tobiro::Interface {

class stage_sound_t {
 public:
  virtual ~stage_sound_t() = default;
  // Plays the sound effect of the id at the volume factor; an empty id or a
  // factor not above 0 plays nothing.
  virtual void play(const std::u16string& id, float volume);
};

service_slot<stage_sound_t>& stage_sound();

}  // namespace tobiro::Interface
