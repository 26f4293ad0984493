/*
 * Empties a collector of view changes into orders or into sub-orders of an action. Both flushes go
 * through hides, discards, blind switch and markers in that order, and share take_marker_changes,
 * which compares the collector with the shown state and updates that state as it goes. A flush
 * therefore has side effects beyond the orders it emits, and flushing the same collector again
 * finds its lists empty.
 */
#include "battle/turn/callbacks/scope_orders.h"

#include <optional>
#include <set>
#include <utility>

#include "battle/act/actor_suborders.h"
#include "battle/act/marker_suborders.h"
#include "battle/act/screen_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/act/visibility_suborders.h"
#include "battle/unit/unit_base.h"
#include "battle/turn/orders/staging_orders.h"
#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle::turn {

namespace {

template <class Order>
std::shared_ptr<Order> scope_order(std::int32_t unit, bool chained)
{
  auto order = act::make_order<Order>(unit);
  order->units.clear();
  order->aux = 0;
  order->context = nullptr;
  order->fresh = true;
  order->chained = chained;
  // The wait is the reverse of the chaining: a chained order does not wait for all, an unchained
  // one does.
  act::set_after_all(*order, !chained);
  return order;
}

// Steps 3 to 6 of both flushes: whether the blind switch goes out (and to
// which value), and the marked set when a marker order is due.
struct marker_changes_t {
  // Both fields are empty when nothing is due; an empty set inside `marked` is different, since it
  // still sends a marker order with no units.
  std::optional<bool> blind;
  std::optional<std::set<std::int32_t>> marked;
};

// Without a blind value the shown one is left as it is.
marker_changes_t take_marker_changes(logic::scoped_t& changes, std::optional<std::int32_t> blind, bool force_marks)
{
  marker_changes_t out;
  logic::shown_state_t* shown = changes.shown_state;
  if (shown && blind && shown->blind != *blind) {
    // The new value is stored even when it is 0, which sends nothing. With 1 shown, a 2 is stored
    // and sends false; a 0 is stored silently, so a later 1 counts as a change again.
    shown->blind = *blind;
    if (*blind != 0) out.blind = *blind == 1;
  }
  // An empty set never raises the dirty flag here, so a marker order without units goes out only
  // if the collector had already set the flag.
  if (changes.marked.empty()) {
    if (shown) shown->marked.clear();
  } else if (force_marks || !shown || changes.marked != shown->marked) {
    changes.marks_dirty = true;
  }
  if (changes.marks_dirty) {
    // The flag is lowered as it is used, so one change yields one marker order.
    changes.marks_dirty = false;
    out.marked = std::move(changes.marked);
  }
  // Needed on both paths: the set may be unused, or moved from, and a moved-from set has no
  // guaranteed content.
  changes.marked.clear();
  return out;
}

}  // namespace

void push_scope_orders(act::order_list_t& orders, logic::scoped_t&& changes, std::int32_t unit, bool chain,
                       std::int32_t blind, bool force_marks)
{
  if (!changes.hides.empty()) {
    auto order = scope_order<act::hides_t>(unit, chain);
    order->entries.reserve(changes.hides.size());
    for (auto& [hidden, alpha, owner] : changes.hides) order->entries.push_back({std::move(owner), alpha, hidden});
    // The owners were moved out one by one, so the entries left behind hold nothing of use.
    changes.hides.clear();
    order->instant_in = chain;
    orders.push_back(std::move(order));
  }
  if (!changes.discards.empty()) {
    auto order = scope_order<act::discard_t>(unit, true);
    order->objects = std::move(changes.discards);
    changes.discards.clear();
    orders.push_back(std::move(order));
  }
  marker_changes_t markers = take_marker_changes(changes, blind, force_marks);
  if (markers.blind) {
    auto order = scope_order<act::marker_blind_t>(unit, chain);
    order->blind = *markers.blind;
    orders.push_back(std::move(order));
  }
  if (markers.marked) {
    auto order = scope_order<act::marker_t>(unit, chain);
    order->marked = std::move(*markers.marked);
    orders.push_back(std::move(order));
  }
}

void push_scope_suborders(act::action_t& action, logic::scoped_t&& changes, std::int32_t mode)
{
  if (!changes.hides.empty()) {
    auto hides = std::make_unique<act::hides_so>();
    hides->time_point = 5;
    hides->entries = std::move(changes.hides);
    changes.hides.clear();
    action.push_suborder(std::move(hides));
  }
  if (!changes.discards.empty()) {
    auto discards = std::make_unique<act::discard_objects_so>();
    discards->anchor = 4;
    discards->objects = std::move(changes.discards);
    changes.discards.clear();
    action.push_suborder(std::move(discards));
  }
  // Mode 0 leaves the blind switch alone.
  marker_changes_t markers =
      take_marker_changes(changes, mode != 0 ? std::optional<std::int32_t>(mode) : std::nullopt, false);
  if (markers.blind) {
    auto blind = std::make_unique<act::marker_blind_so>();
    blind->blind = *markers.blind;
    action.push_suborder(std::move(blind));
  }
  if (markers.marked) {
    auto marker = std::make_unique<act::marker_so>();
    marker->units = std::move(*markers.marked);
    action.push_suborder(std::move(marker));
  }
}

void push_scope_suborder(act::action_t& action, const unit::unit_t& unit, const std::shared_ptr<std::uint32_t>& token,
                         bool on)
{
  // The token is shared and not moved: the sub-order holds its own reference, with the type
  // erased.
  action.push_suborder(act::make_scope_so(unit.id, std::shared_ptr<void>(token), on));
}

}  // namespace tobiro::battle::turn
