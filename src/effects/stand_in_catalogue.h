// The catalogue the game builds with until the catalogue classes stand: every
// class and routine shows as the stand-in billboard effect at the first point
// it is given (else the request's position), sized by the request's scale.
// It is silent: the effect sounds come with the catalogue.
#pragma once

#include "effects/effect_catalogue.h"

namespace tobiro::effects {

class stand_in_catalogue final : public effect_catalogue {
 public:
  catalogue_result build(const catalogue_call& call) override;
  void play_se(std::string_view, int, double) override {}
  void set_group2(bool raised) override;
};

}  // namespace tobiro::effects
