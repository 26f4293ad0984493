/*
 * Keeps one map for the whole program and ages it; erase returns the next iterator, so removal
 * does not break the walk.
 */
#include "effects/sound_repeat_guard.h"

namespace tobiro::effects {

std::map<std::u16string, double>& sound_repeat_guard()
{
  static std::map<std::u16string, double> names;
  return names;
}

void age_sound_repeat_guard(double dt)
{
  auto& names = sound_repeat_guard();
  for (auto it = names.begin(); it != names.end();) {
    it->second -= dt;
    it = it->second <= 0.0 ? names.erase(it) : std::next(it);
  }
}

}  // namespace tobiro::effects
