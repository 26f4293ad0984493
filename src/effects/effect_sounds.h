#pragma once
// Sound effects that effects start: at once, or after a delay through a small
// logic-layer effect. A name sounds at most once within 0.05 s of effect
// time; the sound-effect setting and the effect's volume scale it.
#include <cstdint>
#include <string>
#include <string_view>

#include "effects/effect.h"

namespace tobiro::effects {

// Plays the sound file `name` (the sound folder, ".ogg" else ".wav") at
// volume_percent of the running effect volume, or schedules it `delay`
// seconds later when delay > 0.
void play_se(std::u16string_view name, int volume_percent, double delay);

// True, entering the name for 0.05 s, when the name has not sounded within
// that time; false when it has.
bool sound_guard_try(std::u16string_view name);

// A sound waiting out its delay; it plays on its first update and ends.
class CSoundEffect : public CEffect {
 public:
  CSoundEffect(std::u16string name, int volume_percent, double delay);
  bool Update(double dt) override;

  std::u16string name;
  int32_t volume_percent;
};

}  // namespace tobiro::effects
