// The developer console of a running battle: command words typed while
// the developer setting is on; then a battle the player may abandon ends
// on the cancel input.
#pragma once

#include "runtime/inputter.h"

namespace tobiro::battle {

class main_t;

class battle_console_t {
 public:
  explicit battle_console_t(main_t& hub) : hub(hub) {}

  // True when the controller removed itself.
  bool run(inputter::state_t& state);

  main_t& hub;
  bool level_words_armed = false;
  // The player may leave this battle with the cancel input.
  bool abandonable = false;
};

}  // namespace tobiro::battle
