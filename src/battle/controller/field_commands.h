// The player's commands on the field: an action or a facing the polls
// found, the battle menu and the shortcut menus, the log history, the
// radar mode, the uses the player starts with the switch of heroine a use
// may ask for first, and the switch of the active player by key.
#pragma once

#include <cstdint>

#include "battle/controller/controller_parts.h"
#include "battle/controller/input_reader.h"
#include "runtime/inputter.h"

namespace tobiro::driver {
class has_push_t;
}

namespace tobiro::battle {

namespace unit {
class unit_t;
}
namespace logic {
class skill_use_t;
}

class field_commands_t {
 public:
  field_commands_t(main_t& hub, system_t& system, Interface::interface_t* iface, input_phase_t& phase,
                   input_reader_t& reader, targeting_t& targeting, turn_starter_t& turns, underfoot_t& underfoot)
      : hub(hub),
        system(system),
        iface(iface),
        phase(phase),
        reader(reader),
        targeting(targeting),
        turns(turns),
        underfoot(underfoot)
  {
  }

  bool act_on_action(inputter::state_t& state, const action_input_t& action);
  bool turn_player(const facing_input_t& facing);
  bool open_battle_menu(inputter::state_t& state, const menu_poll_t& menu);
  bool run_special(inputter::state_t& state, const polled_t& special);
  bool switch_player(inputter::state_t& state, std::int32_t id);
  void open_shortcut_menu(inputter::state_t& state, std::int32_t number);
  void open_log_history(inputter::state_t& state, std::int32_t step);
  void scroll_log(inputter::state_t& state);
  // The log scrolls by the wheel's turns from the count it has now.
  void mark_wheel(const inputter::state_t& state);
  void switch_radar(inputter::state_t& state);
  void face_by_input(inputter::state_t& state);
  void open_hud_menu(inputter::state_t& state);
  // The same for a menu, which has no frame input of its own.
  void open_hud_menu();

  // The uses the player starts, with the switch of heroine a use may ask
  // for first; a use runs free of a turn or as the player's turn.
  void use_command(unit::unit_t& user, inputter::state_t& state, logic::skill_use_t& use);
  void run_use(unit::unit_t& user, inputter::state_t& state, logic::skill_use_t& use);
  // Fades out and erases the partner sent away (a unit id), then calls
  // the partner heroine (a player id); 0 skips either.
  void present_partner(driver::has_push_t& chain, std::int32_t dismissed, std::int32_t called);
  // False, with the refusal sound, when the player cannot use the skill.
  bool use_skill_by_id(inputter::state_t& state, std::int32_t id);
  // Codes 1 step (the argument a direction), 2 stay (a direction to face
  // or -1), 3 attack; false when nothing was done.
  bool player_command(inputter::state_t& state, std::int32_t code, std::int32_t argument);

 private:
  main_t& hub;
  system_t& system;
  Interface::interface_t* iface;
  input_phase_t& phase;
  input_reader_t& reader;
  targeting_t& targeting;
  turn_starter_t& turns;
  underfoot_t& underfoot;

  std::int64_t wheel_mark_ = 0;
  bool log_scroll_request_ = false;
};

}  // namespace tobiro::battle
