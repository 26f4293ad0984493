// States that hold for the whole floor rather than for one unit: darkness,
// a time stop, loss, the alert and the anacoustic state. Each lives in its
// slot of the battle's floor conditions; the actions set or end it once per
// use and tell the presentation. Also the two actions that only answer yes.
#pragma once

#include <cstdint>
#include <optional>

#include "battle/logic/actions/action.h"

namespace tobiro::battle {
class system_t;
struct condition_record_t;
}  // namespace tobiro::battle

namespace tobiro::battle::logic {

// Takes every target and changes nothing.
class nothing_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// Hits every target for sure and changes nothing.
class sure_hit_t final : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
  bool is_hit(combatant_t& target) override;
};

class dark_kfh_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

class the_world_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

// A state an enemy lays on the whole floor.
class global_bad_t : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
};

class loss_t final : public global_bad_t {
 public:
  using global_bad_t::global_bad_t;
  bool before_compute(targets_t& targets) override;
};

// What tells the alert family from the anacoustic one.
class alert_like_traits_t {
 public:
  virtual ~alert_like_traits_t() = default;
  virtual std::int32_t on_kind() const = 0;
  virtual std::int32_t off_kind() const = 0;
  virtual std::int32_t started_text() const = 0;
  virtual std::int32_t renewed_text() const = 0;
  virtual std::int32_t ended_text() const = 0;
  virtual std::optional<condition_record_t>& slot(system_t& system) const = 0;
  virtual void append_suborder(act::action_t& order, bool on) const = 0;
  // Brings the floor's presentation up to date once an action of the
  // family has run, whether or not it changed the state.
  virtual void refresh(system_t&, act::action_t&) const {}
};
const alert_like_traits_t& alert_traits();
const alert_like_traits_t& anacoustic_traits();

class alert_like_t : public global_bad_t {
 public:
  alert_like_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
               const info::skillinf_t* record, const info::skillinf_t* item, const alert_like_traits_t& traits);
  bool before_compute(targets_t& targets) override;

 protected:
  const alert_like_traits_t* traits;

 private:
  bool start_or_renew();
};

class alert_t final : public alert_like_t {
 public:
  alert_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
          const info::skillinf_t* record, const info::skillinf_t* item);
};

class anacoustic_t final : public alert_like_t {
 public:
  anacoustic_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
               const info::skillinf_t* record, const info::skillinf_t* item);
};

class dealert_like_t : public action_t, public has_global_before_compute_t {
 public:
  dealert_like_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
                 const info::skillinf_t* record, const info::skillinf_t* item, const alert_like_traits_t& traits);
  bool before_compute(targets_t& targets) override;

 protected:
  const alert_like_traits_t* traits;

 private:
  bool withdraw();
};

class dealert_t final : public dealert_like_t {
 public:
  dealert_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
            const info::skillinf_t* record, const info::skillinf_t* item);
};

class deanacoustic_t final : public dealert_like_t {
 public:
  deanacoustic_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
                 const info::skillinf_t* record, const info::skillinf_t* item);
};

// Appends the anacoustic presentation of the floor's state as it is now.
void refresh_anacoustic(system_t& system, act::action_t& order);

// Only an enemy lays a field-wide state, on a target of the player's side
// that is not fixed: a boss from anywhere, another enemy from close by.
bool field_bad_allowed(const unit::unit_t& user, const unit::unit_t& target);

// What the AI asks before it lays or ends a state: 0 the use counts, 2 it
// does not.
std::int32_t loss_verdict(const unit::unit_t& user, const unit::unit_t& target);
std::int32_t alert_verdict(const unit::unit_t& user, const unit::unit_t& target);
std::int32_t anacoustic_verdict(const unit::unit_t& user, const unit::unit_t& target);
std::int32_t dealert_verdict(const unit::unit_t& user);
std::int32_t deanacoustic_verdict(const unit::unit_t& user);

}  // namespace tobiro::battle::logic
