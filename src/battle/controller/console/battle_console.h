// The developer console of a running battle: command words typed while
// the developer setting is on; then a battle the player may abandon ends
// on the cancel input.
#pragma once

#include "battle/controller/console_link.h"

namespace tobiro::battle {

class battle_console_t final : public console_runner_t {
 public:
  bool run(main_t& hub, inputter::state_t& state) override;
};

}  // namespace tobiro::battle
