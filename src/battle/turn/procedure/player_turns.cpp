/*
 * Makes a skill use or a plain attack the command of a turn and returns the turn's orders. The
 * attack path wraps the unit's attack skill in a use and joins the skill path; without a skill or
 * record the turn still runs, with the none command.
 */
#include "battle/turn/procedure/player_turns.h"

#include "battle/logic/actions/action_serial.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/turn/helpers/player_use.h"
#include "battle/turn/procedure/run_turn.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::turn {

namespace {

// A record whose uses repeat while the battle goes on.
constexpr std::uint8_t repeating_use_bit = 0x80;

}  // namespace

bool none_command(act::order_list_t& /*orders*/, std::shared_ptr<act::action_t>& /*action*/, std::int32_t& /*flick*/)
{
  return false;
}

act::order_list_t run_player_skill_turn(unit::unit_t& unit, bool valets_only, logic::skill_use_t& use)
{
  logic::take_action_serial();
  // The override wins over the use's own record, so it also decides whether the use repeats.
  const info::skillinf_t* record = use.override_record ? use.override_record : use.record;
  if (!record) return run_turn(unit, none_command, valets_only, false);
  // Taken only when there is a record: such a skill turn takes two serials here, and three when it
  // came through the plain attack.
  logic::take_action_serial();
  const bool repeats = (record->flags82 & repeating_use_bit) != 0;
  // The command refers to the use and the repeat flag by reference, so it must not be kept after
  // this call returns.
  return run_turn(
      unit,
      [&](act::order_list_t& orders, std::shared_ptr<act::action_t>& action, std::int32_t& flick) {
        // The use settles whom it felled inside its own action.
        return repeats ? player_use_with_repeat(unit, use, orders, action, flick)
                       : player_use_once(unit, use, orders, action, flick);
      },
      valets_only, false);
}

act::order_list_t run_player_attack_turn(unit::unit_t& unit, bool valets_only)
{
  logic::take_action_serial();
  const unit::attack_source_t& attack = unit.attack_source();
  if (!attack.skill) return run_turn(unit, none_command, valets_only, false);
  logic::skill_use_t use(attack.skill, 0, {}, true);
  return run_player_skill_turn(unit, valets_only, use);
}

}  // namespace tobiro::battle::turn
