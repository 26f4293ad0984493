// The battle controller: the one object of a running battle that turns the
// player's keys, pad and pointer into battle commands and lets the other
// units take their turns while the presentation is idle. The battle system
// reaches it through a weak reference; the core's owner list holds the only
// strong one, so `suicide` destroys it at once.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "battle/controller/console_link.h"
#include "battle/controller/field_commands.h"
#include "battle/controller/input_holds.h"
#include "battle/controller/input_phase.h"
#include "battle/controller/input_reader.h"
#include "battle/controller/targeting.h"
#include "battle/controller/turn_starter.h"
#include "battle/controller/underfoot.h"
#include "battle/controller/upkeep.h"
#include "battle/system/battle_parts.h"
#include "runtime/inputter.h"
#include "runtime/suicider.h"

namespace tobiro::Interface {
class interface_t;
struct voice_candidate_t;
}  // namespace tobiro::Interface
namespace tobiro::core {
class core_t;
}

namespace tobiro::battle {

class system_t;
class unit_t;
struct triggered_use_entry_t;

namespace unit {
class unit_t;
}
namespace act {
class order_t;
}

// The player's turn as the battle system counts it: (step, turn).
struct turn_mark_t {
  std::uint32_t step = 0;
  std::uint32_t turn = 0;
  bool operator==(const turn_mark_t&) const = default;
};

// The battle's stage facade; null when the battle has no stage.
Interface::interface_t* stage_interface_of(system_t& system);
// The battle's current (step, turn); the player's turn is open while the
// controller's mark equals it.
turn_mark_t current_turn_mark(const system_t& system);
// The battle system itself is busy: one of its hold tokens lives.
bool system_busy(const system_t& system);
// The answer to the win event of a battle that is to finish as soon as
// possible: it keeps the battle alive until the script has answered. The
// controller goes the ordinary way once the script stored the result, so
// that "battle_end" reaches the script.
std::function<void()> hold_battle(std::shared_ptr<core::core_t> battle);
// The direction 0..7 of an angle (radians, clockwise from north), ties to
// even; -1 for NaN.
std::int32_t direction_of_angle(float angle);
// The condition icons of every unit that shows them: one with at least
// 1 HP, in its first form and not hidden.
std::vector<std::shared_ptr<act::order_t>> condition_icon_orders(system_t& system);
// The voices that greet the player on arrival: the valets' on a boss
// floor not greeted before (which is then noted as greeted), else the
// player's own when a greeting is pending.
std::vector<Interface::voice_candidate_t> arrival_greeting(system_t& system);

// The battle's player unit as the turn code sees it; null without one.
unit::unit_t* player_unit_of(system_t& system);

// The hub owns the parts and ties them: the per-frame driver and its turn
// section, the readiness tests and the completion of commands, which every
// part may ask for. Each part owns its state and is given the parts it
// asks for the rest.
class main_t : public suicider::node_t, public suicider::has_on_suicide, public inputter::node_t, public controller_t {
 public:
  // Made through pre_shared::make; `self` is the controller's own pointer.
  main_t(const std::shared_ptr<main_t>& self, system_t* system, std::uint32_t word, turn_mark_t* turn_mark);
  ~main_t() override;

  // Nothing to do when the owner removes it.
  void on_suicide(bool) override {}
  // The per-frame driver.
  void input(inputter::state_t& state) override;
  // The system's questions: between turns and not busy; ready for a
  // command; walking.
  bool idle() override;
  bool input_ready() override { return is_input_ready(); }
  bool walking() override { return turns.walking(); }

  // The battle the controller serves, and its stage (null without one).
  system_t& system() const { return system_; }
  Interface::interface_t* iface() const { return iface_; }

  // Readiness tests.
  bool is_busy();
  bool is_input_ready();
  bool is_input_allowed(const inputter::state_t& state);
  bool is_waiting_for_input();
  bool wants_turn_step();

  // Removes the controller when it is still in its owner's list.
  void leave();
  // The controller goes once the battle is decided, and the script that
  // runs the battle is told.
  void leave_decided();

  // Steps of the per-frame driver.
  // True when the frame goes straight on to the input section.
  bool run_turn_section(inputter::state_t& state);
  bool run_triggered_use(inputter::state_t& state, std::deque<std::unique_ptr<triggered_use_entry_t>>& queue,
                         bool turn_start);
  bool take_commands(inputter::state_t& state);
  // The captures, youkon and kotodama the last uses noted go to the
  // scripts while the player may act; a kind that takes the input away
  // holds the next kinds back to a later frame.
  void post_battle_events(const inputter::state_t& state);
  // Plays a turn's orders on the stage.
  void play(const std::vector<std::shared_ptr<act::order_t>>& orders);

  // Command completion.
  void finish_input(inputter::state_t& state, bool sound);
  bool adopt_modal(std::weak_ptr<void> modal, bool sound);
  bool open_modal_and_finish(inputter::state_t& state, std::weak_ptr<void> modal);

  // The parts.
  input_holds_t holds;
  input_reader_t reader;
  targeting_t targeting;
  input_phase_t phase;
  field_commands_t commands;
  turn_starter_t turns;
  underfoot_t underfoot;
  upkeep_t upkeep;
  console_marks_t console;

 private:
  main_t(const std::shared_ptr<main_t>& self, system_t& system, Interface::interface_t* iface, turn_mark_t* turn_mark);

  system_t& system_;
  Interface::interface_t* iface_;
  // Keeps the battle's run open while the controller lives.
  std::shared_ptr<int> run_token_ = std::make_shared<int>(0);
};

// Makes the controller once the battle's opening has played.
class main_maker_t : public controller_maker_t {
 public:
  // Finishes the battle's initialisation once: the player's arrival.
  void prepare(system_t& system) override;
  std::shared_ptr<controller_t> make(system_t& system, const std::shared_ptr<unit_t>& leader) override;

  // The player turn mark of the battle this maker serves.
  turn_mark_t turn_mark;
};

}  // namespace tobiro::battle
