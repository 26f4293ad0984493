/*
 * Carries out effects that happen once per use instead of once per target, which is why the target
 * list goes unread. Two of them act before the computation and return true, the other two queue a
 * skill afterwards.
 */
#include "battle/logic/actions/follow_up_actions.h"

#include "battle/logic/actions/attack_params.h"
#include "battle/logic/actions/reservations.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/command_queues.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

bool reset_hunger_t::before_compute(targets_t&)
{
  if (system) system->party.set_hunger(0);
  return true;
}

template <std::int32_t Variant>
bool reserve_t<Variant>::before_compute(targets_t&)
{
  // The whole action is handed over, and the template argument tells the shared code which variant
  // it is.
  reservations()->reserve(*this, Variant);
  return true;
}
template class reserve_t<1>;
template class reserve_t<2>;
template class reserve_t<3>;

void ensuite_t::after_compute(targets_t&, std::int32_t)
{
  const info::skillinf_t* skill = data::find_skillinf(record->first_param);
  // An unknown skill id, a missing user or a user that is not a player unit queues nothing.
  if (!skill || !user || !is_player_unit(*user->unit)) return;
  command_queues()->push_follow_up(*skill);
}

void handover_t::after_compute(targets_t&, std::int32_t)
{
  const info::skillinf_t* skill = data::find_skillinf(record->first_param);
  if (!skill) return;
  command_queues()->push_command(*skill, record->int_params[0]);
}

}  // namespace tobiro::battle::logic
