// What the turn procedure answers a skill use: the rule flags are those of
// the running battle's difficulty; the reactions the use asks for, and those
// its trigger passives fire, go into the turn's queue of pending reactions,
// which the turn carries out after the use.
#pragma once

#include "battle/logic/use_services.h"

namespace tobiro::battle::turn {

class turn_use_services_t : public logic::use_services_t {
 public:
  bool fire_trigger(unit::unit_t& unit, std::int32_t passive, std::string_view label) override;
  void queue_reaction(const logic::reaction_request_t& request) override;
  std::uint32_t rule_flags() override;
  // Nothing defines what the battle's follow-up actor is for, so nothing
  // keeps it.
  void set_follow_up_actor(std::weak_ptr<unit::unit_t>) override {}
};

// The one the game installs.
logic::use_services_t& turn_use_services();

}  // namespace tobiro::battle::turn
