/*
 * Lets the rules report what the stage should show when no presentation is installed: the null
 * factory hands out sinks that discard each report, and order_sinks() gives access to the slot
 * with this fallback.
 */
#include "battle/logic/presentation_orders.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

namespace {

// Keeps no reference to a dropped floor object, and inherits the null visibility(), so callers
// must still check that pointer.
class silent_sink_t final : public order_sink_t {
 public:
  void log_line(const std::u16string&, const std::vector<std::int32_t>&) override {}
  void show_dp(std::int32_t, const std::vector<std::int32_t>&) override {}
  void level_up(const level_up_order_t&) override {}
  void actor_condition(std::int32_t, const std::vector<std::int32_t>&,
                       const std::vector<unit::unit_t::passive95_t>&) override
  {
  }
  void dead_to_hide(const dead_to_hide_order_t&) override {}
  void del_unit_actor(std::int32_t, double, const std::vector<std::int32_t>&) override {}
  void show_dark() override {}
  void drop(std::int32_t, std::shared_ptr<lower_t>) override {}
};

}  // namespace

std::unique_ptr<order_sink_t> null_order_sinks_t::in_action(act::action_t&)
{
  return std::make_unique<silent_sink_t>();
}

// The list is left as it was; the caller owns the new sink.
std::unique_ptr<order_sink_t> null_order_sinks_t::as_orders(system_t&, std::vector<std::shared_ptr<act::order_t>>&)
{
  return std::make_unique<silent_sink_t>();
}

service_slot<order_sinks_t>& order_sinks() { return null_object_slot<order_sinks_t, null_order_sinks_t>(); }
const slot_listing listed_order_sinks{order_sinks};

}  // namespace tobiro::battle::logic
