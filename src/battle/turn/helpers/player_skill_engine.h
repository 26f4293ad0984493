// What the player's commands inside a turn ask of the skill engine: one run
// of a use, the pairing mark of a use's action order and the preparation
// of a use's repeat pass. The game installs the engine's; the null object
// reports that no use happened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "battle/turn/orders/actor_orders.h"
#include "foundation/service_slot.h"

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::logic {
class skill_use_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// Use flags of a run: bit 0 the first pass, bit 1 a single or repeated
// pass, bit 2 a pass that may be repeated.
inline constexpr std::uint32_t use_first_pass = 0x1;
inline constexpr std::uint32_t use_repeat_pass = 0x2;
inline constexpr std::uint32_t use_repeatable = 0x4;

class player_skill_engine_t {
 public:
  virtual ~player_skill_engine_t() = default;
  // Runs the use once for the unit; its action order goes into `orders`
  // after the first `order_count` orders and into `action`. True when a
  // use happened.
  virtual bool execute_skill(unit::unit_t& unit, logic::skill_use_t& use, std::uint32_t flags, std::int32_t flick,
                             act::order_list_t& orders, std::size_t order_count,
                             std::shared_ptr<act::action_t>& action) = 0;
  // Marks the use's action order after the first `order_count` orders as
  // one of a pair; false when there was none to mark.
  virtual bool mark_pair_action(act::order_list_t& orders, std::size_t order_count) = 0;
  // Makes the use ready for its repeat pass.
  virtual void prepare_repeat(logic::skill_use_t& use) = 0;
};

// No use happens.
class null_player_skill_engine_t : public player_skill_engine_t {
 public:
  bool execute_skill(unit::unit_t&, logic::skill_use_t&, std::uint32_t, std::int32_t, act::order_list_t&, std::size_t,
                     std::shared_ptr<act::action_t>&) override
  {
    return false;
  }
  bool mark_pair_action(act::order_list_t&, std::size_t) override { return false; }
  void prepare_repeat(logic::skill_use_t&) override {}
};

service_slot<player_skill_engine_t>& player_skill_engine();

}  // namespace tobiro::battle::turn
