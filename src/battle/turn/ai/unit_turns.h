// The turns of the computer-controlled units as the turn procedure runs
// them: an enemy's and a valet's step, a valet's turn end, an enemy's turn
// opening and the turn-end HP effects of a slowed unit. Their rules install
// themselves; the null object lets nothing happen and answers 0.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/turn/orders/actor_orders.h"
#include "foundation/service_slot.h"

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// One step of a computer-controlled unit. `mode` is 2 in the extra cycles,
// else 1 for a hasted unit and 0; `target` is the player's unit.
struct npc_turn_args_t {
  act::order_list_t& orders;
  const std::shared_ptr<act::action_t>& player_action;
  unit::unit_t& unit;
  std::int32_t mode = 0;
  unit::unit_t* target = nullptr;
  std::int32_t phase = 0;
  bool may_act = true;
  bool may_roam = true;
  bool reacting = false;
};

class unit_turns_t {
 public:
  virtual ~unit_turns_t() = default;
  // Positive when the unit used a skill (2 asks for a second step), -1
  // when it only moved, 0 when nothing happened.
  virtual std::int32_t enemy_turn(const npc_turn_args_t& args) = 0;
  virtual std::int32_t valet_turn(const npc_turn_args_t& args) = 0;
  // `related` is the turn's last actor, null when none. Without `full`
  // only the turn-end HP effects run.
  virtual void valet_turn_end(act::order_list_t& orders, unit::unit_t& valet, unit::unit_t* related, std::int32_t cycle,
                              bool full) = 0;
  virtual void enemy_turn_start(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related,
                                std::int32_t cycle) = 0;
  // The floor objects' turn-end HP effects of the second cycle on a slowed
  // unit, and their presentation; `skip` holds them back.
  virtual void slowed_turn_end_hp(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, bool skip) = 0;
};

// Units take no turn, and their turn ends run nothing.
class null_unit_turns_t : public unit_turns_t {
 public:
  std::int32_t enemy_turn(const npc_turn_args_t&) override { return 0; }
  std::int32_t valet_turn(const npc_turn_args_t&) override { return 0; }
  void valet_turn_end(act::order_list_t&, unit::unit_t&, unit::unit_t*, std::int32_t, bool) override {}
  void enemy_turn_start(act::order_list_t&, unit::unit_t&, unit::unit_t*, std::int32_t) override {}
  void slowed_turn_end_hp(act::order_list_t&, unit::unit_t&, unit::unit_t*, bool) override {}
};

service_slot<unit_turns_t>& unit_turns();

}  // namespace tobiro::battle::turn
