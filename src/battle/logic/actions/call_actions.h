// Calls: computer-controlled units brought onto the field around the user
// or its target. One calls random units of the floor, one summons units of
// a given or listed race around the party, one surrounds the user with the
// floor's summon list, one places units of one race around the units of
// its kind, keeping away from the player's side. The
// AI asks the checks before it uses such a skill.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

// How the called units come on: keep_flags leaves their AI's fresh-join
// flags alone; their actors enter with the appearance and carry the flag;
// the token (or none) keeps back their appearance.
struct called_entry_t {
  bool keep_flags = false;
  std::int32_t appearance = 0;
  std::int32_t flag = 0;
  std::shared_ptr<int> token;
};

// The called units' actors, races and moves go into the order. False for
// an empty list.
bool present_called_units(act::action_t& order, const std::vector<std::shared_ptr<unit::unit_t>>& units,
                          const called_entry_t& entry);

// The subject was hit, and the target lives and is no object.
bool call_precondition(const act::subject_t& subject, const combatant_t& target);

// Kinds 41, 73 and 77 read and advance their user's AI memory; a user
// without one (the player) changes nothing, gets false and one log line.
class call_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

class e_summon_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

class y_summon_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

class z_summon_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// AI use checks in the form of the AI's estimates: 0 usable, 2 not usable.
// The chances draw from the acting unit's AI memory.
std::int32_t e_summon_check(const unit::unit_t& acting, const unit::unit_t& candidate, const info::skillinf_t& record,
                            std::int32_t extra);
std::int32_t y_summon_check(const unit::unit_t& acting, const unit::unit_t& candidate, const info::skillinf_t& record,
                            std::int32_t extra);
std::int32_t z_summon_check(const unit::unit_t& acting, const unit::unit_t& candidate, const info::skillinf_t& record,
                            std::int32_t extra);

}  // namespace tobiro::battle::logic
