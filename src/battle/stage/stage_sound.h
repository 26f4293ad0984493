// Where the stage's sound callbacks play their sounds. The game plays them
// as the back end's sound effects; the null player is silent.
#pragma once

#include <string>

#include "foundation/service_slot.h"

namespace tobiro::Interface {

class stage_sound_t {
 public:
  virtual ~stage_sound_t() = default;
  // Plays the sound effect of the id at the volume factor.
  virtual void play(const std::u16string& id, float volume) = 0;
};

// Silence.
class null_stage_sound_t : public stage_sound_t {
 public:
  void play(const std::u16string&, float) override {}
};

service_slot<stage_sound_t>& stage_sound();

// The back end's sound effects; an empty id or a factor not above 0 plays
// nothing.
stage_sound_t& back_end_stage_sound();

}  // namespace tobiro::Interface
