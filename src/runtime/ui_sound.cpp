/*
 * Holds the one replaceable function that menu sounds go through, built on first use.
 */
#include "runtime/ui_sound.h"

#include "backends/sound_effects.h"

namespace tobiro::ui_sound {

std::function<void(const char16_t* name)>& player()
{
  static std::function<void(const char16_t*)> play = [](const char16_t* name) {
    sound::play(name, 1.0f, 0.0f, nullptr);
  };
  return play;
}

}  // namespace tobiro::ui_sound
