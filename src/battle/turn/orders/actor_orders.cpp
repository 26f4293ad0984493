/*
 * Turns collected stage changes into orders appended to a list, and builds single orders for one
 * actor. Both flushes share the steps of flush_t, hides before discards before markers, and differ
 * in whom the orders address and how they are chained. The steps empty the collected changes they
 * handle, while shown_state stays for the next flush to compare against.
 */
#include "battle/turn/orders/actor_orders.h"

#include "battle/act/death_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/logic/presentation_orders.h"

namespace tobiro::battle::act {

namespace {

// Who a flushed order belongs to: one unit, or a group's ids.
void join_flushed(toppable_t& order, std::int32_t unit, const std::vector<std::int32_t>* units)
{
  // A group order carries unit 0 and its own copy of the ids, so the caller's vector may go
  // afterwards.
  order.unit = units ? 0 : unit;
  if (units) order.units = *units;
}

// Borrows the caller's data, so it must not outlive the flushing call; units is null when the
// flush is for a single unit.
struct flush_t {
  order_list_t& orders;
  logic::scoped_t& changes;
  std::int32_t unit;
  const std::vector<std::int32_t>* units;
  bool chain;

  // Without `chain` the order waits for all; with it, it is chained.
  void join(toppable_t& order, bool chained) const
  {
    join_flushed(order, unit, units);
    order.chained = chained;
    set_after_all(order, !chained);
  }

  void hides() const
  {
    if (changes.hides.empty()) return;
    auto order = make_order<hides_t>();
    join_flushed(*order, unit, units);
    order->entries.reserve(changes.hides.size());
    for (auto& [hidden, alpha, owner] : changes.hides) order->entries.push_back({std::move(owner), alpha, hidden});
    changes.hides.clear();
    // With chain set, a single unit's hides are neither chained nor waiting for all, only
    // instant_in; a group's are chained as well.
    order->instant_in = chain;
    order->chained = chain && units;
    set_after_all(*order, !chain);
    orders.push_back(std::move(order));
  }

  void discards(bool chained) const
  {
    if (changes.discards.empty()) return;
    auto order = make_order<discard_t>();
    join(*order, chained);
    order->objects = std::move(changes.discards);
    // A moved-from container has no guaranteed content, so it is emptied explicitly.
    changes.discards.clear();
    orders.push_back(std::move(order));
  }

  // An order goes out when marks_dirty was already set, or when a non-empty set is forced or
  // differs from the shown one. With 4 both marked and shown, no force and a clear flag, nothing
  // is sent; an empty set with the flag set sends an empty order.
  void markers(bool force) const
  {
    std::set<std::int32_t>& shown = changes.shown_state->marked;
    if (changes.marked.empty())
      shown.clear();
    else if (force || changes.marked != shown)
      changes.marks_dirty = true;
    if (changes.marks_dirty) {
      changes.marks_dirty = false;
      auto order = make_order<marker_t>();
      join(*order, chain || units);
      order->marked = std::move(changes.marked);
      orders.push_back(std::move(order));
    }
    // Also drops a set that was not sent, so the next step collects from nothing.
    changes.marked.clear();
  }
};

}  // namespace

std::shared_ptr<del_unit_actor_t> make_del_unit_actor(std::int32_t target, double delay)
{
  auto order = make_order<del_unit_actor_t>();
  join_units(*order, nullptr, target, true);
  order->fade_time = delay;
  return order;
}

std::shared_ptr<dead_to_hide_t> make_dead_to_hide(const logic::dead_to_hide_order_t& order)
{
  auto hide = make_order<dead_to_hide_t>(order.unit_id, order.record_id, order.area, false, false, false, order.value);
  hide->chained = order.chained;
  set_after_all(*hide, false);
  return hide;
}

std::shared_ptr<actor_condition_t> make_actor_condition(const unit_group_t* group, std::int32_t target,
                                                        std::vector<std::int32_t>&& conditions,
                                                        std::vector<Interface::aura_spec_t>&& passives)
{
  auto order = make_order<actor_condition_t>();
  join_units(*order, group, target, true);
  order->shown = std::move(conditions);
  order->auras = std::move(passives);
  return order;
}

std::shared_ptr<actor_condition_t> make_actor_condition_single(std::int32_t target,
                                                               std::vector<std::int32_t>&& conditions,
                                                               std::vector<Interface::aura_spec_t>&& passives)
{
  return make_actor_condition(nullptr, target, std::move(conditions), std::move(passives));
}

void push_player_scope_orders(order_list_t& orders, logic::scoped_t& changes, std::int32_t unit, bool chain)
{
  const flush_t flush{orders, changes, unit, nullptr, chain};
  flush.hides();
  flush.discards(chain);
  // No blind order is made here, but a later group flush with 1 will count as a change.
  changes.shown_state->blind = 0;
  flush.markers(false);
}

void flush_stage_changes_group(order_list_t& orders, logic::scoped_t& changes, const std::vector<std::int32_t>& units,
                               bool chain, std::int32_t blind, bool force_marks)
{
  const flush_t flush{orders, changes, 0, &units, chain};
  flush.hides();
  flush.discards(true);
  // Going from 1 to 0 only stores the value; 0 to 1 sends an order with blind true, and 1 to 2
  // sends one with blind false.
  if (changes.shown_state->blind != blind) {
    changes.shown_state->blind = blind;
    if (blind != 0) {
      auto order = make_order<marker_blind_t>();
      flush.join(*order, chain);
      order->blind = blind == 1;
      orders.push_back(std::move(order));
    }
  }
  flush.markers(force_marks);
}

}  // namespace tobiro::battle::act
