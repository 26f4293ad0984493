// The turns the player starts: a step, a stay, an attack, a use that takes
// a turn, the commands a menu's choice is handed to, a turn of the other
// units alone, and the other units' turn step. Each runs the turn
// procedure and hands its orders to the stage.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "battle/controller/controller_parts.h"
#include "battle/controller/targeting.h"
#include "runtime/inputter.h"

namespace tobiro::battle {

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
  // The player's rectangle at a walk step that changed her cell.
  struct trail_entry_t {
    targeting_t::rect_t rect;
    bool flag = false;
  };

  // A multi-step move of the player in progress.
  struct walk_t {
    std::int32_t steps_left = 0;
    std::int32_t last_x = 0;
    std::int32_t last_y = 0;
    // Units whose stage position must be set before the walk goes on.
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> relocations;
  };

  turn_starter_t(main_t& hub, system_t& system, Interface::interface_t* iface, turn_mark_t* turn_mark,
                 input_reader_t& reader, underfoot_t& underfoot, upkeep_t& upkeep)
      : hub(hub),
        system(system),
        iface(iface),
        turn_mark_(turn_mark),
        reader(reader),
        underfoot(underfoot),
        upkeep(upkeep)
  {
  }

  // The player's turn is open: her turn mark is the battle's current turn.
  bool player_turn_open() const;
  // The turn step asked to run again.
  bool step_requested() const { return turn_step_request_ != nullptr; }
  // The mode of the turn the player started last: 1 step, 2 stay, 3
  // attack, 4 use, 5 the other units only.
  std::int32_t use_mode() const { return use_mode_; }
  // A use ran free of a turn; it counts as a use all the same.
  void note_free_use();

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

  // The walk: it starts with its steps to run, and each idle frame moves
  // it on by one step; the trail keeps the player's rectangles along it
  // until the turn step takes them.
  void start_walk(walk_t walk);
  const walk_t* walk() const { return walk_.get(); }
  bool walking() const { return walk_ != nullptr; }
  const std::vector<trail_entry_t>& trail() const { return trail_; }
  // True when the frame goes straight on to the input section.
  bool continue_walk(inputter::state_t& state);
  // The walk and its trail go.
  void end_walk();

 private:
  // The units the walk moves aside are set where they must stand.
  void relocate_for_walk();

  main_t& hub;
  system_t& system;
  Interface::interface_t* iface;
  // The battle's player turn mark.
  turn_mark_t* turn_mark_;
  input_reader_t& reader;
  underfoot_t& underfoot;
  upkeep_t& upkeep;

  std::int32_t use_mode_ = 0;
  std::shared_ptr<void> turn_step_request_;
  std::vector<trail_entry_t> trail_;
  std::unique_ptr<walk_t> walk_;
};

}  // namespace tobiro::battle
