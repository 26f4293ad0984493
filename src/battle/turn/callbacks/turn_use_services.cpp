/*
 * Answers a skill use from the running battle and collects its reactions in the pending queue
 * instead of carrying them out on the spot.
 */
#include "battle/turn/callbacks/turn_use_services.h"

#include "battle/logic/actions/pending_reactions.h"
#include "battle/logic/passive_triggers.h"
#include "battle/system/battle_system.h"
#include "game_data/records/floor_records.h"

namespace tobiro::battle::turn {

std::uint32_t turn_use_services_t::rule_flags()
{
  const system_t* system = running_system();
  // Gives 0, no flag set, when no battle runs or it has no difficulty.
  return system && system->difficulty() ? std::uint32_t(system->difficulty()->rule_flags) : 0;
}

bool turn_use_services_t::fire_trigger(unit::unit_t& unit, std::int32_t passive, std::string_view)
{
  // Passes itself on, so the trigger code can reach queue_reaction.
  return logic::trigger_passive_reaction(unit, passive, *this);
}

void turn_use_services_t::queue_reaction(const logic::reaction_request_t& request)
{
  logic::pending_reactions().push_back({request.reacting, request.other, request.zero, request.skill, request.code});
}

logic::use_services_t& turn_use_services()
{
  static turn_use_services_t services;
  return services;
}

}  // namespace tobiro::battle::turn
