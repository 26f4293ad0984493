// Small single-purpose effects: bringing a target down to just above 1 HP,
// laying a zone on the user's place, asking for a further step after a
// theft, and healing the user by what the targets lost.
#pragma once

#include "battle/logic/actions/action.h"

namespace tobiro::battle {
class lower_t;
}

namespace tobiro::battle::logic {

class sacrifice_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

class add_zone_t final : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;

  std::u16string first_colour = u"[40ff40]";
  std::u16string second_colour = u"[40ff40]";
};

class req_step_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

class absorb_t final : public action_t, public has_global_after_compute_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
  void after_compute(targets_t& targets, std::int32_t reached) override;

  double accumulated = 0.0;
};

// The first floor object in the user's area that keeps a zone off it:
// anything but a record of type 12 or a type-4 record of value 7.
std::shared_ptr<lower_t> first_blocking_floor_object(const action_t& action);

}  // namespace tobiro::battle::logic
