#pragma once
// Who watches what the effects make: the catalogue reports every billboard
// it hands to a manager (with the image name it asked for, loaded or not)
// and every effect sound it starts. Nobody watches in the game; the effect
// test kit installs a recorder.
#include <string_view>

namespace tobiro::effects {

class CBillboard;

class effect_observer {
 public:
  virtual ~effect_observer() = default;
  virtual void billboard_emitted(const CBillboard& billboard, std::u16string_view texture) = 0;
  virtual void sound_played(std::u16string_view name, int volume_percent, double delay) = 0;
};

// The installed observer; a silent one while none is installed.
effect_observer& current_effect_observer();
// Installs `observer` (null: the silent one again).
void set_effect_observer(effect_observer* observer);

}  // namespace tobiro::effects
