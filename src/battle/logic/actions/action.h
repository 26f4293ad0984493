// The effect of one record of one skill use. The skill engine makes one
// action per effect record (and a few of its own), then drives them all
// through the same phases: a global phase before the targets, a hit
// decision and an apply per target, and a global phase after the targets.
// A class takes part in the global phases and the hit decision by adding
// the matching mix-in as a further base.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/use_order.h"

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class combatant_t;
class skill_use_t;

// The use's targets in the engine's order; an after phase may append.
using targets_t = std::vector<std::unique_ptr<combatant_t>>;

class action_t {
 public:
  action_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
           const info::skillinf_t* record, const info::skillinf_t* item);
  action_t(const action_t&) = delete;
  action_t& operator=(const action_t&) = delete;
  virtual ~action_t();

  // True when the effect took hold on the target. The base does nothing.
  virtual bool apply(act::subject_t& subject, combatant_t& target);
  virtual bool apply(act::subject_t& subject, combatant_t& target, targets_t& targets);

  // 0 the target is not warded, 1 it is warded by passive 101, 2 by
  // passive 137; the same target always gets the same answer.
  std::int32_t ward_state(combatant_t& target);
  // The unit's subject in the order, appended when it has none.
  act::subject_t& subject_for(const unit::unit_t& unit);

  system_t* system = nullptr;
  act::action_t* order = nullptr;
  combatant_t* user = nullptr;
  skill_use_t* use = nullptr;
  const info::skillinf_t* record = nullptr;
  // The item's own record when the use is the use of an item.
  const info::skillinf_t* item = nullptr;
  // The ids of items identified during the use, shared by its actions.
  std::set<std::int32_t>* appraised_items = nullptr;
  std::uint32_t serial = 0;
  std::map<std::int32_t, std::int32_t> wards;
};

class has_is_hit_t {
 public:
  virtual ~has_is_hit_t();
  virtual bool is_hit(combatant_t& target) = 0;
  // The class's answer per target unit.
  std::map<const unit::unit_t*, std::int32_t> hits;
};

class has_global_before_compute_t {
 public:
  virtual ~has_global_before_compute_t();
  // True when the effect took hold.
  virtual bool before_compute(targets_t& targets) = 0;
  // Whether the answer of before_compute counts for the use's result.
  virtual bool counts_for_result() const { return true; }
};

class has_global_after_compute_t {
 public:
  virtual ~has_global_after_compute_t();
  // `reached` is 2 when a target came as far as the hit decision, else 1.
  virtual void after_compute(targets_t& targets, std::int32_t reached) = 0;
};

// A new subject for the unit: its id, record and area.
std::unique_ptr<act::subject_t> make_subject(const unit::unit_t& unit);
// The first subject of the order with the unit's id, appended when there
// is none.
act::subject_t& subject_in(act::action_t& order, const unit::unit_t& unit);

}  // namespace tobiro::battle::logic
