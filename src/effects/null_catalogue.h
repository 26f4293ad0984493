// The catalogue until one is installed: it builds nothing and plays
// nothing, as programs that run the battle's presentation without drawing
// it want.
#pragma once

#include "effects/effect_catalogue.h"

namespace tobiro::effects {

class null_catalogue final : public effect_catalogue {
 public:
  catalogue_result build(const catalogue_call&) override { return {}; }
  void play_se(std::string_view, int, double) override {}
  void set_group2(bool) override {}
};

}  // namespace tobiro::effects
