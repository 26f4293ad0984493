// The controller's reading of the devices: the commands buffered while the
// battle is busy, the polls that turn keys, pad and pointer into command
// values, the bindings held this frame, and the battle's key sets
// registered with the input back end.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <memory>

#include "backends/input/input_info.h"
#include "battle/controller/controller_parts.h"
#include "runtime/inputter.h"

namespace tobiro::battle {

struct key_bindings_t;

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

  struct pending_command_t {
    double time = -DBL_MAX;
    std::int32_t value = 0;
    bool by_pointer = false;
  };

  input_reader_t(main_t& hub, system_t& system, input_holds_t& holds, input_phase_t& phase, targeting_t& targeting,
                 field_commands_t& commands);

  // The input is buffered unless a blocker or the battle system holds it.
  bool capture_blocked();
  void capture_input(inputter::state_t& state);
  // The capture's buffers of the commands given while the battle is busy,
  // each stamped with the time it was given at.
  void buffer_menu(double time, const menu_poll_t& menu);
  void buffer_shortcut(double time, const polled_t& shortcut);
  void buffer_special(double time, const polled_t& special);
  const pending_command_t& pending_shortcut() const { return pending_shortcut_; }
  const pending_command_t& pending_special() const { return pending_special_; }

  void read_held_bindings(inputter::state_t& state);
  // What the held bindings were found to be this frame.
  bool aim_key_held() const { return aim_key_held_; }
  bool diagonal_key_held() const { return diagonal_key_held_; }
  const face_request_t& face_request() const { return face_request_; }
  // Puts the held keys and the face request as a frame's read would find
  // them.
  void set_held_keys(bool aim, bool diagonal);
  void set_face_request(const face_request_t& request) { face_request_ = request; }

  // Registers the missing key sets; withdraws the three registrations.
  void register_key_sets();
  void withdraw_key_sets();
  // All three key sets are registered.
  bool key_sets_registered() const;
  const std::array<std::uint32_t, 3>& key_registrations() const { return key_registrations_; }

  // The process-wide table of configured keys and pad buttons.
  key_bindings_t& bindings() const { return bindings_; }
  // The binding tests may fire: the developer overlay's hot key is not held.
  bool binding_allowed() const;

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

  // Where the pointer was the frame before: a battle whose pointer and
  // commands rest lets the scene's idle motions slow down. True when it
  // stayed there.
  bool pointer_rests(const inputter::state_t& state);

  // The player's turn opens: the step wait, the face request and the held
  // direction are dropped, the bindings' presses are taken, and the
  // pointer's gesture starts over unless the left button is held.
  void command_phase_opens();
  // A step was taken now: the next direction key waits a moment.
  void note_step();
  // The held direction that could neither step nor strike is dropped.
  void drop_pending_pointer() { pending_pointer_.reset(); }
  bool has_pending_pointer() const { return pending_pointer_ != nullptr; }
  // The next pointer command right after a modal opened by the pointer is
  // dropped.
  void swallow_pointer() { swallow_pointer_ = true; }
  bool swallows_pointer() const { return swallow_pointer_; }
  // A right-button press armed for the menu is forgotten.
  void clear_target_dirty() { target_dirty_ = false; }
  bool target_dirty() const { return target_dirty_; }

 private:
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

  main_t& hub;
  system_t& system;
  input_holds_t& holds;
  input_phase_t& phase;
  targeting_t& targeting;
  field_commands_t& commands;

  key_bindings_t& bindings_;
  double last_step_time_ = 0.0;
  std::unique_ptr<direction_record_t> pending_pointer_;
  std::int32_t pointer_mode_ = 0;
  bool target_dirty_ = false;
  bool aim_key_held_ = false;
  face_request_t face_request_;
  bool diagonal_key_held_ = false;
  bool input_buffered_ = false;
  bool swallow_pointer_ = false;
  pending_cell_t pending_cell_;
  pending_confirm_t pending_confirm_;
  pending_menu_t pending_menu_;
  pending_command_t pending_shortcut_;
  pending_command_t pending_special_;
  std::array<std::uint32_t, 3> key_registrations_{};
  float resting_pointer_[2] = {0.0f, 0.0f};
};

}  // namespace tobiro::battle
