// The catalogue the game builds with: effect sounds play, the classes that
// are written build themselves (the thunder ball, the smoke, explosion,
// burst and hit effects), and every other class shows as the stand-in.
#pragma once

#include "effects/stand_in_catalogue.h"

namespace tobiro::effects {

class game_catalogue final : public effect_catalogue {
 public:
  catalogue_result build(const catalogue_call& call) override;
  void play_se(std::string_view name, int volume_percent, double delay) override;
  void set_group2(bool raised) override;

 private:
  stand_in_catalogue stand_in_;
};

}  // namespace tobiro::effects
