// What lies underfoot after each action of the player: the floor objects
// on the cells she entered are handled one a frame (items are picked up,
// traps spring, exits ask before the floor is left), then the turn ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/controller/controller_parts.h"
#include "battle/turn/procedure/floor_pick_up.h"

namespace tobiro::battle {

class unit_t;
class lower_t;
class ltrap_t;
class litem_t;

namespace unit {
class unit_t;
}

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

class underfoot_t {
 public:
  struct entered_cell_t {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool fresh = false;
  };
  struct pending_lower_t {
    std::weak_ptr<lower_t> object;
    bool fresh = false;
  };
  // The floor objects waiting to be handled after an action.
  using lowers_t = std::vector<pending_lower_t>;

  underfoot_t(main_t& hub, system_t& system, Interface::interface_t* iface) : hub(hub), system(system), iface(iface) {}

  // After each action: the floor objects on the cells the player entered
  // are handled one a frame, then the turn ends.
  void post_action_step();
  // Each action starts the sequence again from its first state.
  void restart_post_action() { post_action_state_ = 0; }
  std::int32_t post_action_state() const { return post_action_state_; }
  // The player entered the cell; its objects are collected at the next
  // collection, and picked up or sprung knowingly only when `fresh`.
  void enter_cell(std::int32_t x, std::int32_t y, bool fresh);
  // The cell number of the player's last cell: a cell she stands on again
  // is not entered anew (-1 none).
  void set_last_player_cell(std::int32_t cell) { last_player_cell_ = cell; }
  const lowers_t& pending_lowers() const { return pending_lowers_; }
  void finish_post_action();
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

 private:
  main_t& hub;
  system_t& system;
  Interface::interface_t* iface;

  // 0 collect, 1 handle, 2 turn end, 3 finish, 4 and above idle.
  std::int32_t post_action_state_ = 4;
  std::int32_t last_player_cell_ = -1;
  std::vector<entered_cell_t> entered_cells_;
  lowers_t pending_lowers_;
};

}  // namespace tobiro::battle
