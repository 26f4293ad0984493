// Where the DP, experience and defeat rules put what the stage must show
// later: the sub-orders of a running action or the orders of a turn's
// list. The presentation folders implement it with their order classes;
// the rules only say what is shown, with which values, in which order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/unit/unit_base.h"
#include "foundation/service_slot.h"

namespace tobiro::battle {
class lower_t;
class system_t;
}  // namespace tobiro::battle
namespace tobiro::battle::unit {
class visibility_orders_t;
}
namespace tobiro::battle::act {
class action_t;
class order_t;
}  // namespace tobiro::battle::act

namespace tobiro::battle::logic {

struct level_up_order_t {
  std::uint32_t type_word = 0;
  std::int32_t unit_id = 0;
  h_rect_t<int> area{};
  std::int32_t level = 0;
  double hp = 0.0;
  double max_hp = 0.0;
  bool pinched = false;
  std::int32_t kind = 0;
  std::uint8_t flag = 0;
};

// Hides a defeated or departing unit's actor.
struct dead_to_hide_order_t {
  // The order waits for the unit's earlier orders (the chaining flag).
  bool chained = false;
  std::int32_t unit_id = 0;
  std::int32_t record_id = 0;
  h_rect_t<int> area{};
  bool party_side = false;
  bool bit10 = false;
  std::int32_t value = 0;
};

class order_sink_t {
 public:
  virtual ~order_sink_t() = default;
  // A battle log line; an order names the units it concerns.
  virtual void log_line(const std::u16string& text, const std::vector<std::int32_t>& unit_ids) = 0;
  // The DP gauge moves to the value.
  virtual void show_dp(std::int32_t dp, const std::vector<std::int32_t>& unit_ids) = 0;
  virtual void level_up(const level_up_order_t& order) = 0;
  // The unit's condition icons, from its passive-32 values and passive-95
  // list.
  virtual void actor_condition(std::int32_t unit_id, const std::vector<std::int32_t>& passive32,
                               const std::vector<unit::unit_t::passive95_t>& passive95) = 0;
  virtual void dead_to_hide(const dead_to_hide_order_t& order) = 0;
  // Removes the actor of the unit after the time; related units chain it.
  virtual void del_unit_actor(std::int32_t unit_id, double seconds, const std::vector<std::int32_t>& related) = 0;
  // The darkening of a unit with passive 131.
  virtual void show_dark() = 0;
  // A dropped item's floor object falls into place; the object is held
  // until its fall has played.
  virtual void drop(std::int32_t unit_id, std::shared_ptr<lower_t> floor_object) = 0;
  // Where a unit's hiding and showing are shown; null: nowhere.
  virtual unit::visibility_orders_t* visibility() { return nullptr; }
};

// The sinks the rules hand their reports to: one appending to a running
// action, one appending stand-alone orders to a list. The presentation
// installs them; the null object's sinks show nothing.
class order_sinks_t {
 public:
  virtual ~order_sinks_t() = default;
  virtual std::unique_ptr<order_sink_t> in_action(act::action_t& action) = 0;
  virtual std::unique_ptr<order_sink_t> as_orders(system_t& system,
                                                  std::vector<std::shared_ptr<act::order_t>>& orders) = 0;
};

class null_order_sinks_t : public order_sinks_t {
 public:
  std::unique_ptr<order_sink_t> in_action(act::action_t& action) override;
  std::unique_ptr<order_sink_t> as_orders(system_t& system,
                                          std::vector<std::shared_ptr<act::order_t>>& orders) override;
};
service_slot<order_sinks_t>& order_sinks();

}  // namespace tobiro::battle::logic
