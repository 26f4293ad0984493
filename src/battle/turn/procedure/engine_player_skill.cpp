#include "battle/turn/procedure/engine_player_skill.h"

#include <optional>

#include "battle/logic/engine/use_prechecks.h"
#include "battle/logic/engine/use_skill.h"
#include "battle/logic/skill_use.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

namespace {

std::shared_ptr<unit::unit_t> shared_unit(unit::unit_t& unit)
{
  return std::dynamic_pointer_cast<unit::unit_t>(unit.weak_from_this().lock());
}

// The pair mark and the repeat's preparation concern the unit and the pass
// of the latest run, which the engine remembers between the calls.
class engine_player_skill_impl_t final : public player_skill_engine_t {
 public:
  bool execute_skill(unit::unit_t& unit, logic::skill_use_t& use, std::uint32_t flags, std::int32_t /*flick*/,
                     act::order_list_t& orders, std::size_t /*order_count*/,
                     std::shared_ptr<act::action_t>& action) override
  {
    const auto user = shared_unit(unit);
    user_ = user;
    first_pass_ = (flags & use_first_pass) != 0;
    if (!user) return false;
    logic::use_inputs_t inputs;
    inputs.forced = true;
    // The use flags are the engine's announcement bits of the pass.
    inputs.announcement = static_cast<std::uint8_t>(flags & (use_first_pass | use_repeat_pass | use_repeatable));
    // The prepared pre-checks serve only the repeat pass right after.
    std::optional<logic::precheck_flags_t> again;
    again.swap(repeat_prechecks_);
    if (!first_pass_ && again) inputs.prechecks = &*again;
    std::uint8_t stray = 0;
    return logic::execute_skill(orders, action, user, stray, use, inputs) != 0;
  }

  bool mark_pair_action(act::order_list_t& orders, std::size_t order_count) override
  {
    const auto user = user_.lock();
    return user && logic::retag_double_motion(orders, *user, order_count, first_pass_);
  }

  // The repeat pass never strays.
  void prepare_repeat(logic::skill_use_t& use) override
  {
    const auto user = user_.lock();
    if (!user) return;
    logic::precheck_flags_t flags = logic::use_prechecks(*user, use);
    flags.strays = 0;
    repeat_prechecks_ = flags;
  }

 private:
  std::weak_ptr<unit::unit_t> user_;
  bool first_pass_ = true;
  std::optional<logic::precheck_flags_t> repeat_prechecks_;
};

}  // namespace

player_skill_engine_t& engine_player_skill()
{
  static engine_player_skill_impl_t engine;
  return engine;
}

}  // namespace tobiro::battle::turn
