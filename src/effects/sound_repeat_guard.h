#pragma once
// Names of effect sounds that sounded a moment ago, with the seconds left
// until each may sound again; the frame's effect update ages them.
#include <map>
#include <string>

namespace tobiro::effects {

std::map<std::u16string, double>& sound_repeat_guard();
// Every entry's seconds drop by dt; those at or below 0 are erased.
void age_sound_repeat_guard(double dt);

}  // namespace tobiro::effects
