// Sub-orders that change the actors and the screen during an action:
// actors added, removed, shown and hidden at a time point, a marker taken
// off, and the status twins of the top-level orders (passive icon, aura,
// hug end, consumed values, scope, radar touch, combine). The rules fill
// them; the action's presentation reads them.
#pragma once

#include <cmath>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/logic/actions/result_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/actor_records.h"

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::act {

// A unit's place and facing when the record is made, and a reference to
// it; a null unit gives an empty reference and zeros.
struct base_add_unit_actor_t {
  explicit base_add_unit_actor_t(const std::shared_ptr<battle::unit_t>& unit);
  std::weak_ptr<battle::unit_t> owner_unit;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t dir = 0;
};

// An actor added during an action (summons and calls). While its entry is
// laid out the unit stands where it stood when the sub-order was made; the
// objects in `keep_alive` live until the actor has entered, and while
// `hidden_while` names a living token the new actor stays transparent.
// Entry kinds: 1 dropped in from above, 2 and 3 after a one-shot effect, 4
// transparent for a second, 5 with its entry motion; any other as 4
// without the second.
struct add_actor_t final : played_suborder_t, base_add_unit_actor_t {
  add_actor_t(std::shared_ptr<battle::unit_t> unit, double hp_value, double hp_max,
              std::vector<std::int32_t>&& conditions, std::vector<Interface::aura_spec_t>&& condition_entries,
              std::int32_t entry_kind, bool flag, std::shared_ptr<void> object);
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t unit = 0;
  double hp_value = 0.0;
  double hp_max = 0.0;
  std::vector<std::int32_t> conditions;
  std::vector<Interface::aura_spec_t> condition_entries;
  std::int32_t entry_kind = 0;
  bool flag = false;
  std::shared_ptr<battle::unit_t> keep_unit;
  std::vector<std::shared_ptr<void>> keep_alive;
  std::weak_ptr<const void> hidden_while;
};

struct hide_marker_t final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t unit = 0;
  std::weak_ptr<void> token;
};

// Actors shown at a time point of the action (3, the hit).
struct shows_so final : played_suborder_t {
  using entry_t = std::pair<std::int32_t, std::weak_ptr<void>>;
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t time_point = 3;
  std::vector<entry_t> entries;
  bool flag_a = false;
  bool flag_b = false;
  std::int32_t value = 0;
};

// Actors hidden at a time point of the action (5 or 7), each with its own
// time value.
struct hides_so final : played_suborder_t {
  using entry_t = std::tuple<std::int32_t, double, std::weak_ptr<void>>;
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t time_point = 5;
  std::vector<entry_t> entries;
  bool flag_a = false;
  bool flag_b = false;
  std::int32_t value = 0;
};

// The unit's passive motion on or off when the hit lands; `mark_b`
// restarts it.
struct set_pasive_so final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t unit = 0;
  std::int32_t passive = 0;
  bool on = false;
  bool mark_b = false;
};

// When the effect reaches the targets.
struct change_aura_so final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t unit = 0;
  Interface::aura_spec_t aura;
  bool on = false;
};

struct end_hug_so final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t unit_id = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t value = 0;
};

// Values the use consumed, each unset until the skill engine fills it;
// the run updates the player's gauges for those that are set.
struct consumed_value_t {
  double amount = std::nan("");
  std::int32_t before = INT_MIN;
  std::int32_t after = INT_MIN;
  float ratio = std::nanf("");
  bool is_set() const { return !std::isnan(amount); }
};
struct show_consumed_t final : suborder_t {
  std::string describe() const override;
  std::int32_t id = 0;
  consumed_value_t first;
  consumed_value_t second;
};

struct scope_so final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t scoped_unit = 0;
  std::weak_ptr<void> owner;
  bool on = false;
};

struct touch_ladar_so final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::vector<std::int32_t> cells;
};

// Something of the combine presentation a skill action owns.
struct combine_extra_t {
  virtual ~combine_extra_t() = default;
};

// `combine_value` is the partner's attach point and `combine_word` the arc
// height of the drive into the partner; the two directions are the
// headings before and during the combination. `held` is let go at the
// combination; `result` is the pair's end.
struct combine_t final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t unit = 0;
  std::int32_t combine_value = 0;
  std::int32_t first_direction = 0;
  std::int32_t second_direction = 0;
  std::int32_t partner = 0;
  // Not read by the presentation.
  std::int32_t unread_word = 0;
  std::int32_t combine_word = 0;
  std::shared_ptr<void> held;
  std::unique_ptr<combine_extra_t> result;
};

}  // namespace tobiro::battle::act
