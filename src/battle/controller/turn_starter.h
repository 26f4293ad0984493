// The turns the player starts: a step, a stay, an attack, a use that takes
// a turn, the commands a menu's choice is handed to, a turn of the other
// units alone, and the other units' turn step. Each runs the turn
// procedure and hands its orders to the stage.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "runtime/inputter.h"

namespace tobiro::battle {

class main_t;
struct follow_up_entry_t;

namespace unit {
class unit_t;
}
namespace logic {
class skill_use_t;
}
namespace act {
class order_t;
}
namespace turn {
struct stay_choice_t;
}

class turn_starter_t {
 public:
  explicit turn_starter_t(main_t& hub) : hub(hub) {}

  // The player's turns: each plays its orders, marks the game for an
  // automatic save, restarts the post-action sequence, finishes the
  // command and briefly fast-forwards.
  void attack_turn(unit::unit_t& player, inputter::state_t& state);
  void stay_turn(unit::unit_t& player, inputter::state_t& state, const turn::stay_choice_t& choice);
  void skill_turn(unit::unit_t& player, inputter::state_t& state, logic::skill_use_t& use);
  // One step of the player as its turn; false when the step is not possible.
  bool step_turn(unit::unit_t& player, inputter::state_t& state, std::int32_t direction);
  // A turn of the other units alone; no key asked for it, so no command
  // is finished.
  void others_turn(unit::unit_t& player);
  void end_turn_start(const std::vector<std::shared_ptr<act::order_t>>& orders, std::int32_t mode,
                      inputter::state_t& state);
  void play_turn_start(const std::vector<std::shared_ptr<act::order_t>>& orders, std::int32_t mode);
  // The commands a menu's choice is handed to while a battle runs: each
  // takes the player's turn as if the choice had been made on the field.
  // `turn_flag` is the player's second action of a hasted turn, in which
  // only the valets move after it.
  void skill_turn(unit::unit_t& player, logic::skill_use_t& use);
  void attack_turn(unit::unit_t& player, bool turn_flag);
  void run_summon(unit::unit_t& player, bool turn_flag, logic::skill_use_t& use);
  void end_player_action(unit::unit_t& player, bool turn_flag);
  // The other units' turn step, which opens the player's next turn.
  void turn_step();
  void run_follow_ups(unit::unit_t& player, inputter::state_t& state, std::deque<follow_up_entry_t>& queue);
  void walk_step(unit::unit_t& player, inputter::state_t& state);

  main_t& hub;
  // 1 step, 2 stay, 3 attack, 4 use, 5 the other units only.
  std::int32_t use_mode = 0;
};

}  // namespace tobiro::battle
