// What a turn asks of the skill engine: whether a skill reaches a target
// from a facing, a reaction's use, the follow-up of a flicked weapon and a
// computer-controlled unit's choice and use of a skill. The game installs
// the engine's; the null object reaches nobody and uses nothing.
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

// The facing an AI use is asked to take: a direction (-1 none), whether it
// was remembered for the next turn, and two flags the choice passes on.
struct ai_facing_hint_t {
  std::int32_t direction = -1;
  std::uint8_t next_turn = 0;
  std::uint8_t first = 1;
  std::uint8_t second = 1;
  friend bool operator==(const ai_facing_hint_t&, const ai_facing_hint_t&) = default;
};

// An enemy's AI use: its step mode, sight, whether it stands at its
// reserved position, its warp mode (2 or 3) and the facing hint.
struct enemy_use_request_t {
  std::int32_t mode = 0;
  bool unlimited_sight = false;
  bool reserved_position = false;
  std::int32_t warp_mode = 2;
  ai_facing_hint_t hint;
};

class turn_skill_uses_t {
 public:
  virtual ~turn_skill_uses_t() = default;
  virtual bool can_hit_with_facing(const unit::unit_t& unit, const unit::unit_t& target, const info::skillinf_t& skill,
                                   std::int32_t facing) = 0;
  // Prepares and runs the use of the skill aimed at the target; `fresh`
  // counts it as a new use of the player's.
  virtual void use_reaction(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t& target,
                            const info::skillinf_t& skill, std::int32_t forced, std::int32_t extra, bool turned,
                            bool fresh) = 0;
  virtual void flick_follow_up(act::order_list_t& orders, unit::unit_t& player) = 0;
  // Non-zero when the unit chose and used a skill.
  virtual std::int32_t ai_use_skill(act::order_list_t& orders, const std::shared_ptr<act::action_t>& player_action,
                                    unit::unit_t& unit, unit::unit_t* target, std::int32_t mode,
                                    bool unlimited_sight) = 0;
  // The enemy turn's AI use, with the request's finer answers.
  virtual std::int32_t enemy_use_skill(act::order_list_t& orders, const std::shared_ptr<act::action_t>& player_action,
                                       unit::unit_t& unit, unit::unit_t* target,
                                       const enemy_use_request_t& request) = 0;
  // One run of the skill engine for the unit with a use of the skill aimed
  // at the target; 0 when nothing happened.
  virtual std::int32_t execute_skill_once(act::order_list_t& orders,
                                          const std::shared_ptr<act::action_t>& player_action, unit::unit_t& unit,
                                          unit::unit_t& target, const info::skillinf_t& skill, bool second_pass) = 0;
};

// No skill is used, and no facing reaches a target.
class null_turn_skill_uses_t : public turn_skill_uses_t {
 public:
  bool can_hit_with_facing(const unit::unit_t&, const unit::unit_t&, const info::skillinf_t&, std::int32_t) override
  {
    return false;
  }
  void use_reaction(act::order_list_t&, unit::unit_t&, unit::unit_t&, const info::skillinf_t&, std::int32_t,
                    std::int32_t, bool, bool) override
  {
  }
  void flick_follow_up(act::order_list_t&, unit::unit_t&) override {}
  std::int32_t ai_use_skill(act::order_list_t&, const std::shared_ptr<act::action_t>&, unit::unit_t&, unit::unit_t*,
                            std::int32_t, bool) override
  {
    return 0;
  }
  std::int32_t enemy_use_skill(act::order_list_t&, const std::shared_ptr<act::action_t>&, unit::unit_t&, unit::unit_t*,
                               const enemy_use_request_t&) override
  {
    return 0;
  }
  std::int32_t execute_skill_once(act::order_list_t&, const std::shared_ptr<act::action_t>&, unit::unit_t&,
                                  unit::unit_t&, const info::skillinf_t&, bool) override
  {
    return 0;
  }
};

service_slot<turn_skill_uses_t>& turn_skill_uses();

}  // namespace tobiro::battle::turn
