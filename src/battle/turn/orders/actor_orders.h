// Makers of the orders that change the actors on the stage, and the
// flushes that turn one step's collected stage changes into orders. The
// presentation's classes act on the order's own unit, so an order for the
// actor of another unit carries that unit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/act/stage_orders.h"
#include "battle/logic/stage_changes.h"
#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle::logic {
struct dead_to_hide_order_t;
}

namespace tobiro::battle::act {

class dead_to_hide_t;

using order_list_t = std::vector<std::shared_ptr<order_t>>;

// Removes the target's actor after `delay` seconds (fading it first),
// waiting for every running command.
std::shared_ptr<del_unit_actor_t> make_del_unit_actor(std::int32_t target, double delay);
// A quiet removal the rules reported: no motion and no script event, after
// the unit's earlier orders when it is chained, else after every running
// command.
std::shared_ptr<dead_to_hide_t> make_dead_to_hide(const logic::dead_to_hide_order_t& order);
// The target's condition icons: its sorted condition ids and its shown
// passives.
std::shared_ptr<actor_condition_t> make_actor_condition(const unit_group_t* group, std::int32_t target,
                                                        std::vector<std::int32_t>&& conditions,
                                                        std::vector<Interface::aura_spec_t>&& passives);
// The same for the target alone, whatever group it belongs to.
std::shared_ptr<actor_condition_t> make_actor_condition_single(std::int32_t target,
                                                               std::vector<std::int32_t>&& conditions,
                                                               std::vector<Interface::aura_spec_t>&& passives);

// The flush of one unit that arrived: hides, discards and markers (the
// discards and markers chained with `chain`, else waiting for all); the
// blind value becomes 0.
void push_player_scope_orders(order_list_t& orders, logic::scoped_t& changes, std::int32_t unit, bool chain);
// The flush of a group: its discards are always chained; the blind switch
// goes out when the blind value changed to a value other than 0.
void flush_stage_changes_group(order_list_t& orders, logic::scoped_t& changes, const std::vector<std::int32_t>& units,
                               bool chain, std::int32_t blind, bool force_marks);

}  // namespace tobiro::battle::act
