#include "battle/turn/procedure/engine_turn_skill_uses.h"

#include "battle/logic/actions/action_serial.h"
#include "battle/logic/engine/skill_choice.h"
#include "battle/logic/engine/use_skill.h"
#include "battle/logic/relocation.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_permission.h"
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

  // Some aim of the record, searched from the facing, hits the target.
  bool can_hit_with_facing(const unit::unit_t& unit, const unit::unit_t& target, const info::skillinf_t& skill,
                           std::int32_t facing) override
  {
    for (const logic::aim_t& aim : logic::collect_skill_targets(skill, unit, facing))
      for (const std::shared_ptr<battle::unit_t>& hit : aim.units)
        if (hit.get() == &target) return true;
    return false;
  }

  // The reaction is a use of the record aimed at the target; the player's
  // reaction starts the per-use records afresh.
  void use_reaction(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t& target, const info::skillinf_t& skill,
                    std::int32_t /*forced*/, std::int32_t /*extra*/, bool /*turned*/, bool fresh) override
  {
    const auto user = shared_unit(unit);
    if (!user) return;
    logic::skill_use_t use(&skill, 0, std::weak_ptr<battle::unit_t>(shared_unit(target)), false);
    std::uint8_t stray = 0;
    if (fresh)
      logic::use_skill_fresh(orders, user, use, stray);
    else
      logic::use_skill(orders, user, use, nullptr, stray);
  }

  // The player strikes with its attack facing the other way; when nothing
  // came of it, it faces as before.
  void flick_follow_up(act::order_list_t& orders, unit::unit_t& player) override
  {
    const auto user = shared_unit(player);
    const info::skillinf_t* attack = player.attack_source().skill;
    if (!user || !attack) return;
    const std::int32_t facing = player.dir;
    player.dir = (facing + 4) % 8;
    logic::take_action_serial();
    logic::skill_use_t use(attack, 0, {}, false);
    logic::use_inputs_t inputs;
    inputs.announcement = logic::announce_single;
    std::shared_ptr<act::action_t> order;
    std::uint8_t stray = 0;
    if (logic::execute_skill(orders, order, user, stray, use, inputs) == 0) player.dir = facing;
  }
};

}  // namespace

turn_skill_uses_t& engine_turn_skill_uses()
{
  static engine_turn_skill_uses_impl_t uses;
  return uses;
}

}  // namespace tobiro::battle::turn
