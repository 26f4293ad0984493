// What the AI's skill choice asks of the battle around it: the follow-up
// skill of a skill that names one, and the opponent a unit sees. The null
// object answers as a battle in which no skill follows up and nobody is in
// sight; the battle installs the rules' answers.
#pragma once

#include <memory>

#include "battle/unit/unit_base.h"
#include "foundation/service_slot.h"

namespace tobiro::battle::logic {

class choice_services_t {
 public:
  virtual ~choice_services_t() = default;
  // The skill that follows the record's use by the user; null for none.
  virtual const info::skillinf_t* follow_up_skill(const info::skillinf_t& record, unit::unit_t& user) = 0;
  // An opponent within the user's sight; empty when none is.
  virtual std::shared_ptr<unit::unit_t> sight_target(unit::unit_t& user, const unit::sight_t& sight) = 0;
};

// No follow-up skill, and no opponent in sight.
class null_choice_services_t : public choice_services_t {
 public:
  const info::skillinf_t* follow_up_skill(const info::skillinf_t&, unit::unit_t&) override { return nullptr; }
  std::shared_ptr<unit::unit_t> sight_target(unit::unit_t&, const unit::sight_t&) override { return nullptr; }
};
service_slot<choice_services_t>& choice_services();

// The rules' answers: a skill's follow-up is the alternative its records
// name (an npc's own pick between two); the opponent in sight is the first
// living one of the unit map, in key order, in the unit's room or within
// its sight cells (anywhere with unlimited sight).
choice_services_t& rules_choice_services();

}  // namespace tobiro::battle::logic
