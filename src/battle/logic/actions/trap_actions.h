// Effects that lay traps when a skill is used: in rings around the user,
// on a share of the floor's rooms, from the skill's own list, or on every
// target cell; and the record that carries a skill's AI usage rule.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/logic/actions/action.h"
#include "game_data/store/xorshift.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class add_trap_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

// Places its traps with one shared counter, then holds the stage until
// they appear and announces them.
class add_trap_b_t : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;

 protected:
  // `place` makes each trap through `lay`; the reveal argument 1 shows the
  // trap at once, 0 leaves the record's default.
  struct layer_t {
    add_trap_b_t& action;
    std::shared_ptr<int> counter;
    bool lay(const info::unitinf_t& record, horizontal_t<int> cell, std::int32_t reveal);
  };
  void finish(const std::shared_ptr<int>& counter, bool announce);
};

class add_trap_fr_t final : public add_trap_b_t {
 public:
  using add_trap_b_t::add_trap_b_t;
  bool before_compute(targets_t& targets) override;
};

class add_trap_ex_t final : public add_trap_b_t {
 public:
  using add_trap_b_t::add_trap_b_t;
  bool before_compute(targets_t& targets) override;
};

class add_trap_eff_t final : public add_trap_b_t {
 public:
  using add_trap_b_t::add_trap_b_t;
  bool before_compute(targets_t& targets) override;
};

// Its record is read by the AI; the action itself does nothing.
class usage_rate_t final : public action_t {
 public:
  using action_t::action_t;
};

struct room_cells_t {
  std::vector<std::int32_t> cells;  // y * width + x, shuffled
  std::int32_t floor_cells = 0;     // every floor cell of the rooms
};
// The floor cells of the rooms, shuffled with the generator; with
// `exclude`, the player's cell and cells holding a floor object are
// counted but not listed.
room_cells_t free_room_cells(const action_t& action, Xorshift::xorshift_t<64>& generator, bool exclude);

// The AI's verdict on laying traps with the record: 2 (neither) while the
// floor's marked traps are all hidden and the record asks for that, else 0.
std::int32_t add_trap_verdict(const unit::unit_t& actor, const info::skillinf_t& record);

}  // namespace tobiro::battle::logic
