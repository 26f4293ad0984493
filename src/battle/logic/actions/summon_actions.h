// Summons: the party's valets brought onto the field during a skill use.
// One summon replaces the party's valets by the valet the use names, one
// toggles a single summoned valet (a second use sends it back), and one
// brings several valets of the roster, chosen at random, at once. Every new
// valet becomes a target of the same use.
#pragma once

#include <memory>
#include <vector>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

// The party's valets that can be sent back: the chain's valets without
// passive 131, in chain order.
std::vector<std::shared_ptr<unit::unit_t>> summoned_party(system_t& system);
// Summoning is refused on this floor.
bool restricted_floor();
// The standing summoned valets (on the roster, or with passive 134) that a
// toggled summon sends back instead of summoning.
std::vector<std::shared_ptr<unit::unit_t>> summons_to_send_back(system_t& system);
// A toggled summon would only be refused: the floor refuses summoning and
// nobody stands to be sent back.
bool toggled_summon_refused(system_t& system);

class summon_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

class s_summon_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

class r_summon_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

}  // namespace tobiro::battle::logic
