// The battle system's stage as the game plays it: the stage parts, whose
// stop of the world is the HUD's world effect, held by the battle while
// time stands still (a battle restored in a stop shows it again).
#pragma once

#include "battle/stage/stage_parts.h"

namespace tobiro::battle {

class battle_stage_t final : public stage_parts_t {
 public:
  using stage_parts_t::stage_parts_t;

  void stop_the_world() override;
};

}  // namespace tobiro::battle
