#include "battle/turn/procedure/engine_turn_skill_uses.h"

#include "battle/logic/engine/skill_choice.h"
#include "battle/logic/relocation.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

namespace {

std::shared_ptr<unit::unit_t> shared_unit(unit::unit_t& unit)
{
  return std::dynamic_pointer_cast<unit::unit_t>(unit.weak_from_this().lock());
}

std::int32_t choose_and_use(act::order_list_t& orders, const std::shared_ptr<act::action_t>& player_action,
                            unit::unit_t& unit, unit::unit_t* target, const logic::facing_request_t& request)
{
  const auto user = shared_unit(unit);
  if (!user || !target) return 0;
  std::shared_ptr<act::action_t> order = player_action;
  logic::warpable_t relocation;
  logic::ai_choice_t choice;
  choice.request = request;
  // The use settles whom it felled inside its own action.
  return logic::ai_use_skill(orders, order, user, *target, relocation, choice);
}

class engine_turn_skill_uses_impl_t final : public turn_skill_uses_t {
 public:
  std::int32_t ai_use_skill(act::order_list_t& orders, const std::shared_ptr<act::action_t>& player_action,
                            unit::unit_t& unit, unit::unit_t* target, std::int32_t /*mode*/,
                            bool /*unlimited_sight*/) override
  {
    return choose_and_use(orders, player_action, unit, target, {});
  }

  std::int32_t enemy_use_skill(act::order_list_t& orders, const std::shared_ptr<act::action_t>& player_action,
                               unit::unit_t& unit, unit::unit_t* target, const enemy_use_request_t& request) override
  {
    const ai_facing_hint_t& hint = request.hint;
    return choose_and_use(orders, player_action, unit, target,
                          {hint.direction, hint.next_turn != 0, hint.first != 0, hint.second != 0});
  }

  // The skill searches its targets from the unit's facing, as a plain use
  // of the unit's would; the target only has to exist.
  std::int32_t execute_skill_once(act::order_list_t& orders, const std::shared_ptr<act::action_t>& player_action,
                                  unit::unit_t& unit, unit::unit_t& /*target*/, const info::skillinf_t& skill,
                                  bool second_pass) override
  {
    const auto user = shared_unit(unit);
    if (!user) return 0;
    logic::skill_use_t use(&skill, 0, {}, false);
    logic::use_inputs_t inputs;
    inputs.announcement = second_pass ? logic::announce_second_pass : logic::announce_single;
    std::shared_ptr<act::action_t> order = player_action;
    std::uint8_t stray = 0;
    return logic::execute_skill(orders, order, user, stray, use, inputs);
  }

  // No rule of the engine answers these yet: no facing counts as reaching
  // a target, and no reaction or flick follow-up is used.
  bool can_hit_with_facing(const unit::unit_t&, const unit::unit_t&, const info::skillinf_t&, std::int32_t) override
  {
    return false;
  }
  void use_reaction(act::order_list_t&, unit::unit_t&, unit::unit_t&, const info::skillinf_t&, std::int32_t,
                    std::int32_t, bool, bool) override
  {
  }
  void flick_follow_up(act::order_list_t&, unit::unit_t&) override {}
};

}  // namespace

turn_skill_uses_t& engine_turn_skill_uses()
{
  static engine_turn_skill_uses_impl_t uses;
  return uses;
}

}  // namespace tobiro::battle::turn
