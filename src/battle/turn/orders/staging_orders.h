// Makers of the orders of one-shot effects, flashes, the scope screen and
// the DP gauge, and of an action's shake.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/act/actor_suborders.h"
#include "battle/act/hud_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle {
class system_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::battle::act {

// The effect at the unit's area, for the unit alone one second after the
// order is reached, for a group at once; it never waits for all.
std::shared_ptr<singly_od> make_singly(const unit_group_t* group, std::int32_t unit, std::int32_t effect,
                                       const h_rect_t<int>& area);
// For the unit alone, waiting for every running command, after `delay`.
std::shared_ptr<singly_od> make_singly_timed(std::int32_t unit, std::int32_t effect, const h_rect_t<int>& area,
                                             double delay);
// Switching the scope on does not wait for running commands; switching it
// off does.
std::shared_ptr<scope_t> make_scope(std::int32_t unit, std::weak_ptr<void> owner, bool on);
void emit_scope(order_list_t& orders, std::int32_t unit, std::weak_ptr<void> owner, bool on);
// A negative DP is shown as 0.
std::shared_ptr<change_dp_t> make_change_dp(const unit_group_t* group, std::int32_t unit, std::int32_t dp);
std::unique_ptr<shake_so> make_shake_so(double strength, double length, bool late, double lead);
std::unique_ptr<scope_so> make_scope_so(std::int32_t unit, const std::weak_ptr<void>& owner, bool on);
std::unique_ptr<combine_t> make_combine(std::int32_t unit, const std::int32_t (&values)[6], std::shared_ptr<void> keep,
                                        std::unique_ptr<combine_extra_t> extra);
// A unit a knocked-back target pushes along, copied from the unit: where
// the push starts and ends and the unit it hits (none for 0).
std::shared_ptr<pileup_t> make_pileup(const battle::unit_t& unit, std::int32_t value, const h_rect_t<int>& from_area,
                                      const h_rect_t<int>& to_area, std::int32_t hit_unit);
// Appends a flash sub-order for every unit of the chain that still exists,
// in chain order.
void push_flash_all(action_t& action, system_t& system);
// Flashes every unit of the chain that still exists, in chain order; only
// an outermost walk drops the entries of units that are gone.
void emit_flash_all(system_t& system, order_list_t& orders);

}  // namespace tobiro::battle::act
