// When the player may act and when the battle is over: the phase of the
// player's commands, opened when her turn comes and the battle waits on
// her, the game over when the player unit is gone, and the win event when
// no opposing unit is left.
#pragma once

#include "battle/controller/controller_parts.h"
#include "runtime/inputter.h"

namespace tobiro::battle {

class input_phase_t {
 public:
  input_phase_t(main_t& hub, system_t& system, Interface::interface_t* iface, input_holds_t& holds,
                input_reader_t& reader, targeting_t& targeting, field_commands_t& commands)
      : hub(hub), system(system), iface(iface), holds(holds), reader(reader), targeting(targeting), commands(commands)
  {
  }

  void update_input_phase(inputter::state_t& state);
  void check_battle_end(inputter::state_t& state);
  // The two-answer box of a lost battle; false when none could be made.
  bool show_lose_dialog();
  // "win_event" to the scripts once the presentation has played.
  void send_win_event();

  // The frame's input may be taken: the window has the focus, the input is
  // live and the controller is ready.
  bool input_allowed() const { return input_allowed_; }
  // The player may give a command now.
  bool command_phase() const { return command_phase_; }
  // The game data's latest battle result is still -1.
  bool undecided() const { return undecided_; }
  // The game-over check has not fired yet.
  bool lose_armed() const { return lose_armed_; }
  // The greeting waits for the controller's first command phase.
  bool arrival_voice_request() const { return arrival_voice_request_; }

  // Puts the phase as given, as a frame would find it; the next update
  // reckons it again.
  void set_phase(bool command_phase, bool undecided);

 private:
  main_t& hub;
  system_t& system;
  Interface::interface_t* iface;
  input_holds_t& holds;
  input_reader_t& reader;
  targeting_t& targeting;
  field_commands_t& commands;

  // Reckoned again by each update.
  bool input_allowed_ = false;
  bool command_phase_ = false;
  bool undecided_ = true;
  // Each fires once.
  bool lose_armed_ = true;
  bool arrival_voice_request_ = true;
};

}  // namespace tobiro::battle
