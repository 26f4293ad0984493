// Pushing the targets a use has hit away from its user. A pushed unit that
// runs into another hands the rest of the push over to it, so a line of
// units is shoved along; a wall or a fixed unit stops the chain. Every
// unit of a collision loses a share of its maximum HP, and the chain is
// written into the order as pile-up nodes, damage records and log lines.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

using revive_set_t = std::set<std::shared_ptr<unit::unit_t>>;

// The working structures of one push: the units that moved (and those
// still waiting when the push stalled), where each stood before its first
// move, and what stopped each unit's last step (null: a wall).
struct push_state_t {
  std::set<unit::unit_t*> moved;
  std::map<unit::unit_t*, horizontal_t<int>> origins;
  std::map<unit::unit_t*, unit::unit_t*> stops;
};

// Units that are down take part in a push as bodies: while the scope is
// open they stand at 1 HP and in the unit map; closing puts both back.
class revive_scope_t {
 public:
  revive_scope_t(system_t& system, const revive_set_t& revive);
  revive_scope_t(const revive_scope_t&) = delete;
  revive_scope_t& operator=(const revive_scope_t&) = delete;
  ~revive_scope_t();

 private:
  system_t& system_;
  std::map<std::shared_ptr<unit::unit_t>, double> hp_;
  std::set<std::int32_t> inserted_;
};

// Neither fixed by its record nor by passive 136, and not in a hold whose
// other end is gone.
bool displaceable(const unit::unit_t& unit);

// A unit held by another is let go before it is moved away: the holder
// loses its hold condition.
void release_hold(act::action_t& order, unit::unit_t& unit);

// Moves the target (and whatever it runs into) the record's distance away
// from the user, cell by cell. Answers the push direction, -1 for none.
std::int32_t resolve_push(unit::unit_t& user, unit::unit_t& target, const info::skillinf_t& record, push_state_t& state,
                          revive_set_t& revive, bool* moved = nullptr);

class knockback_t final : public action_t, public has_global_after_compute_t {
 public:
  using action_t::action_t;
  void after_compute(targets_t& targets, std::int32_t reached) override;
  // True when the target was pushed.
  bool knock_target(act::subject_t& subject, combatant_t& target, revive_set_t& revive);

 private:
  std::unique_ptr<act::damage_record_t> collision_damage(act::subject_t& subject, act::pileup_t* node,
                                                         unit::unit_t& unit, revive_set_t& revive, std::int32_t timing,
                                                         bool hit_first, bool stopped);
};

}  // namespace tobiro::battle::logic
