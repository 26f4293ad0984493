// The battle controller: the one object of a running battle that turns the
// player's keys, pad and pointer into battle commands and lets the other
// units take their turns while the presentation is idle. The battle system
// reaches it through a weak reference; the core's owner list holds the only
// strong one, so `suicide` destroys it at once.
#pragma once

#include <cfloat>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backends/input/input_info.h"
#include "battle/controller/cursor.h"
#include "battle/system/battle_parts.h"
#include "battle/turn/procedure/floor_pick_up.h"
#include "runtime/inputter.h"
#include "runtime/suicider.h"

namespace tobiro::Interface {
class interface_t;
struct voice_candidate_t;
}
namespace tobiro::driver {
class has_push_t;
}
namespace tobiro::core {
class core_t;
}

namespace tobiro::battle {

class system_t;
class unit_t;
class lower_t;
class ltrap_t;
class litem_t;
struct key_bindings_t;
struct triggered_use_entry_t;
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

// The player's turn as the battle system counts it: (step, turn).
struct turn_mark_t {
  std::uint32_t step = 0;
  std::uint32_t turn = 0;
  bool operator==(const turn_mark_t&) const = default;
};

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

// The battle-log lines of stepping onto floor objects, collected while one
// object is handled and written once it is done; `first` marks the first
// line added for the object.
struct step_context_t {
  struct line_t {
    std::u16string text;
    bool first = false;
  };
  std::vector<line_t> lines;

  // Every variant of battle text `id` with the object's name put in.
  void add(std::uint32_t id, const std::u16string& name, int tag);
  // Drops the lines added since the last first-marked one, that one too.
  void drop_object_lines();
};

// How the player reacts to a trap she steps on: her voice line (0 none)
// after the wait, and whether the trap's own effect still plays.
struct trap_reaction_t {
  std::int32_t voice = 0;
  double wait = 0.0;
  bool effect = true;
  // The partner heroine who warned of the trap; 0 when none did.
  std::int32_t partner = 0;
};

// The direction record of a direction-key set, as the input back end keeps it.
using direction_record_t = input_info::direction_t;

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

class main_t : public suicider::node_t,
               public suicider::has_on_suicide,
               public inputter::node_t,
               public controller_t {
 public:
  // A multi-step move of the player in progress.
  struct walk_t {
    std::int32_t steps_left = 0;
    std::int32_t last_x = 0;
    std::int32_t last_y = 0;
    // Units whose stage position must be set before the walk goes on.
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> relocations;
  };

  struct rect_t {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const rect_t&) const = default;
  };

  struct trail_entry_t {
    rect_t rect;
    bool flag = false;
  };

  struct attack_preview_t {
    double time = 0.0;
    std::int32_t facing = -1;
    std::shared_ptr<void> display;
  };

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

  using display_pair_t = std::pair<std::shared_ptr<void>, std::shared_ptr<void>>;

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
  bool walking() override { return walk != nullptr; }

  // Readiness tests.
  bool is_busy();
  bool is_input_ready();
  bool is_input_allowed(const inputter::state_t& state);
  bool is_waiting_for_input();
  bool wants_turn_step();
  // Input waits at least this many seconds from now.
  void hold_input(double seconds);

  // The developer console: command words typed while the developer
  // setting is on; then a battle the player may abandon ends on the cancel
  // input. True when the controller removed itself.
  bool run_console(inputter::state_t& state);
  bool level_words_armed = false;
  // The player may leave this battle with the cancel input.
  bool abandonable = false;

  // The player's turn and the end of the battle.
  void update_input_phase(inputter::state_t& state);
  void check_battle_end(inputter::state_t& state);
  // The two-answer box of a lost battle; false when none could be made.
  bool show_lose_dialog();
  // "win_event" to the scripts once the presentation has played.
  void send_win_event();
  // Removes the controller when it is still in its owner's list.
  void leave();
  // Registers the missing key sets; withdraws the three registrations.
  void register_key_sets();
  void withdraw_key_sets();

  // Steps of the per-frame driver.
  bool capture_blocked();
  void capture_input(inputter::state_t& state);
  // True when the frame goes straight on to the input section.
  bool run_turn_section(inputter::state_t& state);
  bool run_triggered_use(inputter::state_t& state, std::deque<std::unique_ptr<triggered_use_entry_t>>& queue,
                         bool turn_start);
  void relocate_for_walk();
  // True when it played orders, which ends the frame.
  bool refresh_npc_visibility();
  void refresh_watched_visibility();
  void read_held_bindings(inputter::state_t& state);
  bool take_commands(inputter::state_t& state);
  void scroll_log(inputter::state_t& state);
  void switch_radar(inputter::state_t& state);
  void face_by_input(inputter::state_t& state);
  // The floor grid and the oblique guide while the diagonal key is held.
  void update_diagonal_guide();
  // The driver's upkeep: a valet waiting to join comes in; the
  // exclamation over the player once new enemies were seen; in the
  // command phase the player's first view and the condition icons.
  void bring_waiting_valet();
  void pop_notice();
  void command_phase_upkeep(const inputter::state_t& state);
  void present_first_view();
  void show_condition_icons(double seconds);
  // Every listed non-player unit evaluates its visibility again; expired
  // entries leave the list.
  void update_npc_visibility(std::vector<std::shared_ptr<act::order_t>>& orders);
  // The battle's player unit as the turn code sees it; null without one.
  unit::unit_t* player_unit();

  // Polls of the players' commands; `live` reads the devices now, else the
  // buffered command is taken when fresh.
  menu_poll_t poll_menu(inputter::state_t& state, bool live);
  polled_t poll_shortcut(inputter::state_t& state, bool live);
  polled_t poll_special(inputter::state_t& state, bool live);
  std::int32_t poll_switch_leader(inputter::state_t& state);
  // The record's direction, or -1 when it may not be taken now.
  std::int32_t take_direction(const direction_record_t& record, bool immediate);
  // Command completion.
  void finish_input(inputter::state_t& state, bool sound);
  bool adopt_modal(std::weak_ptr<void> modal, bool sound);
  bool open_modal_and_finish(inputter::state_t& state, std::weak_ptr<void> modal);
  void open_hud_menu(inputter::state_t& state);

  // Actions, facings, the cursor target and the previews.
  action_input_t poll_action(inputter::state_t& state);
  // The direction from the player to the unit the pointer marks; -1 when
  // the marker is free or marks nothing.
  std::int32_t marked_direction(const unit_t* player) const;
  facing_input_t poll_facing(inputter::state_t& state);
  void resolve_cursor_target();
  void update_marker();
  void update_aim_overlay();
  void refresh_aim_overlay();
  void update_attack_preview(bool hide);

  // The cursor on the floor and its three developer-overlay lines.
  void pick_floor(inputter::state_t& state, const unit_t* player);
  void fill_pointer_line(std::u16string& line) const;
  void fill_float_grid_line(std::u16string& line) const;
  void fill_int_grid_line(std::u16string& line) const;

  // The player's commands.
  bool act_on_action(inputter::state_t& state, const action_input_t& action);
  bool turn_player(const facing_input_t& facing);
  bool open_battle_menu(inputter::state_t& state, const menu_poll_t& menu);
  bool run_special(inputter::state_t& state, const polled_t& special);
  bool switch_player(inputter::state_t& state, std::int32_t id);
  void turn_step();
  void skill_turn(unit::unit_t& player, inputter::state_t& state, logic::skill_use_t& use);
  void run_follow_ups(unit::unit_t& player, inputter::state_t& state, std::deque<follow_up_entry_t>& queue);
  void walk_step(unit::unit_t& player, inputter::state_t& state);
  void open_shortcut_menu(inputter::state_t& state, std::int32_t number);
  void open_log_history(inputter::state_t& state, std::int32_t step);
  // The commands a menu's choice is handed to while a battle runs: each
  // takes the player's turn as if the choice had been made on the field.
  // `turn_flag` is the player's second action of a hasted turn, in which
  // only the valets move after it.
  void skill_turn(unit::unit_t& player, logic::skill_use_t& use);
  void attack_turn(unit::unit_t& player, bool turn_flag);
  void run_summon(unit::unit_t& player, bool turn_flag, logic::skill_use_t& use);
  void end_player_action(unit::unit_t& player, bool turn_flag);
  void open_hud_menu();
  // Plays a turn's orders on the stage.
  void play(const std::vector<std::shared_ptr<act::order_t>>& orders);
  // The player's turns: each plays its orders, marks the game for an
  // automatic save, restarts the post-action sequence, finishes the
  // command and briefly fast-forwards.
  void attack_turn(unit::unit_t& player, inputter::state_t& state);
  void stay_turn(unit::unit_t& player, inputter::state_t& state, const turn::stay_choice_t& choice);
  // A turn of the other units alone; no key asked for it, so no command
  // is finished.
  void others_turn(unit::unit_t& player);
  void end_turn_start(const std::vector<std::shared_ptr<act::order_t>>& orders, std::int32_t mode,
                      inputter::state_t& state);
  void play_turn_start(const std::vector<std::shared_ptr<act::order_t>>& orders, std::int32_t mode);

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

  // After each action: the floor objects on the cells the player entered
  // are handled one a frame, then the turn ends.
  void post_action_step();
  void finish_post_action();
  // The captures, youkon and kotodama the last uses noted go to the
  // scripts while the player may act; a kind that takes the input away
  // holds the next kinds back to a later frame.
  void post_battle_events(const inputter::state_t& state);
  // Springs the trap, or lets the player pass it; the exit question it
  // asked, if any.
  std::weak_ptr<void> trigger_trap(ltrap_t& trap, unit::unit_t& player, step_context_t& texts, bool unnoticed);
  // Takes the floor item into the inventory: its position there, or -1
  // when it does not fit and stays on the floor.
  std::int32_t pick_up_item(litem_t& item, unit::unit_t& player, step_context_t& texts);
  // The same without presentation: the player's inventory, appraisal and
  // cache only.
  std::int32_t take_item(const litem_t& item, const unit_t& player);
  // A landing's pick-up: every item inside the player's area, unless
  // another object there must be resolved first or the player's cell was
  // the last one.
  turn::pick_up_result_t pick_up_in_area(const unit_t& player);
  // A hidden trap the player noticed: a partner heroine may warn of it,
  // else it may be avoided, else a protective item may take it. True when
  // it springs after all.
  bool hidden_trap_springs(unit::unit_t& player, step_context_t& texts, trap_reaction_t& reaction);
  // The trap's own skill on the player; negative when the player was moved
  // off the cells the sequence collected.
  std::int32_t trap_skill(ltrap_t& trap, unit::unit_t& player);
  // The trap's own motion on the player, her reaction, the partner who
  // warned her jumping in beside her, then the trap's one-shot effect and
  // the pause an exit may ask for.
  void present_trap_spring(const ltrap_t& trap, const unit::unit_t& player, const trap_reaction_t& reaction,
                           double pause);
  // The exit question; the box, or empty when the floor was left at once.
  std::weak_ptr<void> take_exit(ltrap_t& trap, unit::unit_t& player, step_context_t& texts);
  // The floor ends through an exit unless the battle was decided already.
  static void leave_floor(std::int32_t code);
  // A yes/no question: `on_answer` gets whether the answer was yes. The
  // box, expired when none could be made.
  std::weak_ptr<void> ask(const std::u16string& text, const std::u16string& yes_label,
                          std::function<void(bool)> on_answer);
  // The controller goes once the battle is decided, and the script that
  // runs the battle is told.
  void leave_decided();
  // One step of the player as its turn; false when the step is not possible.
  bool step_turn(unit::unit_t& player, inputter::state_t& state, std::int32_t direction);

  key_bindings_t* bindings;
  system_t* system;
  Interface::interface_t* iface;
  std::vector<std::shared_ptr<void>> debug_suppliers;
  std::vector<std::weak_ptr<void>> blockers;
  std::int64_t wheel_mark = 0;
  double last_step_time = 0.0;
  turn_mark_t* turn_mark;
  std::unique_ptr<direction_record_t> pending_pointer;
  bool input_allowed = false;
  bool command_phase = false;
  bool log_scroll_request = false;
  bool undecided = true;
  bool lose_armed = true;
  std::int32_t pointer_mode = 0;
  std::int32_t turn_phase = 0;
  std::shared_ptr<void> turn_step_request;
  bool target_dirty = false;
  std::unique_ptr<cursor_t> cursor = std::make_unique<cursor_t>();
  const cursor_t* cursor_view = cursor.get();
  bool target_valid = false;
  std::vector<std::shared_ptr<void>> markers;
  std::int32_t pointer_cell[2] = {0, 0};
  rect_t target_rect;
  bool target_on_self = false;
  bool marker_free = false;
  float last_pointer[2] = {-1.0f, -1.0f};
  bool aim_key_held = false;
  std::unique_ptr<display_pair_t> aim_overlay;
  face_request_t face_request;
  bool diagonal_key_held = false;
  std::unique_ptr<display_pair_t> diagonal_guide;
  std::vector<trail_entry_t> trail;
  attack_preview_t attack_preview;
  bool input_buffered = false;
  bool swallow_pointer = false;
  pending_cell_t pending_cell;
  pending_confirm_t pending_confirm;
  pending_menu_t pending_menu;
  pending_command_t pending_shortcut;
  pending_command_t pending_special;
  double not_before = 0.0;
  std::uint32_t key_registrations[3] = {0, 0, 0};
  std::unique_ptr<walk_t> walk;
  // The turn step asks for the lurking units' visibility to be evaluated.
  bool visibility_refresh_request = false;
  // 1 step, 2 stay, 3 attack, 4 use, 5 the other units only.
  std::int32_t use_mode = 0;
  // 0 collect, 1 handle, 2 turn end, 3 finish, 4 and above idle.
  std::int32_t post_action_state = 4;
  std::int32_t last_player_cell = -1;
  struct entered_cell_t {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool fresh = false;
  };
  std::vector<entered_cell_t> entered_cells;
  struct pending_lower_t {
    std::weak_ptr<lower_t> object;
    bool fresh = false;
  };
  // The floor objects waiting to be handled after an action.
  using lowers_t = std::vector<pending_lower_t>;
  lowers_t pending_lowers;
  // The greeting waits for the controller's first command phase.
  bool arrival_voice_request = true;
  // The player turn the condition icons were last shown for, and how long
  // its command phase has run (-infinity once they were shown).
  std::uint32_t icon_watch = 0;
  double icon_timer = 0.0;
  // Keeps the battle's run open while the controller lives.
  std::shared_ptr<int> run_token = std::make_shared<int>(0);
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
