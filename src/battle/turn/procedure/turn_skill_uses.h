// What a turn asks of the skill engine: whether a skill reaches a target
// from a facing, a reaction's use, the follow-up of a flicked weapon and a
// computer-controlled unit's choice and use of a skill. The engine
// installs itself; its null object reaches nobody and uses nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/turn/orders/actor_orders.h"
#include "foundation/service_slot.h"

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

class turn_skill_uses_t {
 public:
  virtual ~turn_skill_uses_t() = default;
  virtual bool can_hit_with_facing(const unit::unit_t& /*unit*/, const unit::unit_t& /*target*/,
                                   const info::skillinf_t& /*skill*/, std::int32_t /*facing*/)
  {
    return false;
  }
  // Prepares and runs the use of the skill aimed at the target; `fresh`
  // counts it as a new use of the player's.
  virtual void use_reaction(act::order_list_t& /*orders*/, unit::unit_t& /*unit*/, unit::unit_t& /*target*/,
                            const info::skillinf_t& /*skill*/, std::int32_t /*forced*/, std::int32_t /*extra*/,
                            bool /*turned*/, bool /*fresh*/)
  {
  }
  virtual void flick_follow_up(act::order_list_t& /*orders*/, unit::unit_t& /*player*/) {}
  // Non-zero when the unit chose and used a skill.
  virtual std::int32_t ai_use_skill(act::order_list_t& /*orders*/,
                                    const std::shared_ptr<act::action_t>& /*player_action*/, unit::unit_t& /*unit*/,
                                    unit::unit_t* /*target*/, std::int32_t /*mode*/, bool /*unlimited_sight*/)
  {
    return 0;
  }
};

service_slot<turn_skill_uses_t>& turn_skill_uses();

}  // namespace tobiro::battle::turn
