#pragma once
// Who watches what the effects make: the catalogue reports every billboard
// it hands to a manager (with the image name it asked for, loaded or not)
// and every effect sound it starts. The effect test kit installs a recorder;
// the game itself watches nothing, so it keeps the null observer.
#include <string_view>

#include "foundation/service_slot.h"

namespace tobiro::effects {

class CBillboard;

class effect_observer {
 public:
  virtual ~effect_observer() = default;
  virtual void billboard_emitted(const CBillboard& billboard, std::u16string_view texture) = 0;
  virtual void sound_played(std::u16string_view name, int volume_percent, double delay) = 0;
};

// Nobody watches.
class null_effect_observer : public effect_observer {
 public:
  void billboard_emitted(const CBillboard&, std::u16string_view) override {}
  void sound_played(std::u16string_view, int, double) override {}
};

service_slot<effect_observer>& effect_observation();

}  // namespace tobiro::effects
