#include "battle/turn/callbacks/turn_use_services.h"

#include "battle/logic/actions/pending_reactions.h"
#include "battle/logic/passive_triggers.h"

namespace tobiro::battle::turn {

bool turn_use_services_t::fire_trigger(unit::unit_t& unit, std::int32_t passive, std::string_view)
{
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
