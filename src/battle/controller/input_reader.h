// The controller's reading of the devices: the commands buffered while the
// battle is busy, the polls that turn keys, pad and pointer into command
// values, the bindings held this frame, and the battle's key sets
// registered with the input back end.
#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>

#include "backends/input/input_info.h"
#include "runtime/inputter.h"

namespace tobiro::battle {

class main_t;

// A command value read from the devices, and whether the pointer gave it.
struct polled_t {
  std::int32_t value = 0;
  bool by_pointer = false;
};

// The menu command: pressed, and whether the pointer gave it.
struct menu_poll_t {
  bool pressed = false;
  bool by_pointer = false;
};

// What the action poll found: kind 0 none, 1 step, 2 strike, 3 confirm;
// value a direction 0..7 or -1.
struct action_input_t {
  std::int32_t kind = 0;
  std::int32_t value = -1;
  bool by_pointer = false;
};

// A direction to face (-1 none), and whether the pointer gave it.
struct facing_input_t {
  std::int32_t direction = -1;
  bool by_pointer = false;
};

// The direction record of a direction-key set, as the input back end keeps it.
using direction_record_t = input_info::direction_t;

class input_reader_t {
 public:
  struct face_request_t {
    bool fired = false;
    bool by_pointer = false;
  };

  struct pending_cell_t {
    double time = -DBL_MAX;
    std::int32_t cell = -1;
    bool flag = false;
  };

  struct pending_confirm_t {
    double time = -DBL_MAX;
    std::uint16_t value = 0;
  };

  struct pending_menu_t {
    double time = -DBL_MAX;
    menu_poll_t menu;
  };

  struct pending_command_t {
    double time = -DBL_MAX;
    std::int32_t value = 0;
    bool by_pointer = false;
  };

  explicit input_reader_t(main_t& hub) : hub(hub) {}

  // The input is buffered unless a blocker or the battle system holds it.
  bool capture_blocked();
  void capture_input(inputter::state_t& state);
  void read_held_bindings(inputter::state_t& state);
  // Registers the missing key sets; withdraws the three registrations.
  void register_key_sets();
  void withdraw_key_sets();

  // Polls of the players' commands; `live` reads the devices now, else the
  // buffered command is taken when fresh.
  menu_poll_t poll_menu(inputter::state_t& state, bool live);
  polled_t poll_shortcut(inputter::state_t& state, bool live);
  polled_t poll_special(inputter::state_t& state, bool live);
  std::int32_t poll_switch_leader(inputter::state_t& state);
  // The record's direction, or -1 when it may not be taken now.
  std::int32_t take_direction(const direction_record_t& record, bool immediate);
  action_input_t poll_action(inputter::state_t& state);
  facing_input_t poll_facing(inputter::state_t& state);

  main_t& hub;
  std::int64_t wheel_mark = 0;
  double last_step_time = 0.0;
  std::unique_ptr<direction_record_t> pending_pointer;
  std::int32_t pointer_mode = 0;
  bool target_dirty = false;
  bool aim_key_held = false;
  face_request_t face_request;
  bool diagonal_key_held = false;
  bool input_buffered = false;
  bool swallow_pointer = false;
  pending_cell_t pending_cell;
  pending_confirm_t pending_confirm;
  pending_menu_t pending_menu;
  pending_command_t pending_shortcut;
  pending_command_t pending_special;
  std::uint32_t key_registrations[3] = {0, 0, 0};
};

}  // namespace tobiro::battle
