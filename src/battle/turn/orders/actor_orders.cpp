#include "battle/turn/orders/actor_orders.h"

#include "battle/stage/commands.h"
#include "battle/stage/stage_interface.h"
#include "battle/turn/orders/discard_orders.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr std::int32_t kDeathMotion = 7;

tail_t after_wait(Interface::interface_t& iface, const tail_t& prev, double delay)
{
  if (delay > 0.0) return prev->push(iface.make_wait_time(delay));
  return prev;
}

// Who a flushed order belongs to: one unit, or a group's ids.
void join_flushed(toppable_t& order, std::int32_t unit, const std::vector<std::int32_t>* units)
{
  order.unit = units ? 0 : unit;
  if (units) order.units = *units;
}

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
    order->entries = std::move(changes.hides);
    changes.hides.clear();
    order->from_chain = chain;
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
    changes.discards.clear();
    orders.push_back(std::move(order));
  }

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
    changes.marked.clear();
  }
};

}  // namespace

del_unit_actor_t::del_unit_actor_t(std::int32_t unit_, std::int32_t target_, double delay_) : delay(delay_)
{
  join_units(*this, nullptr, unit_, true);
  target = target_;
}

tail_t del_unit_actor_t::body(Interface::interface_t& iface, tail_t prev)
{
  after_wait(iface, prev, delay)->push(iface.erase_actor(target));
  return prev;
}

dead_anime_t::dead_anime_t(std::int32_t target_, double delay_) : delay(delay_)
{
  join_units(*this, nullptr, 0, false);
  target = target_;
}

tail_t dead_anime_t::body(Interface::interface_t& iface, tail_t prev)
{
  auto token = std::make_shared<int>(0);
  after_wait(iface, prev, delay)
      ->push(iface.motion(target, kDeathMotion, token, nullptr, false))
      ->push(iface.keep_object(target, token));
  return prev;
}

actor_condition_t::actor_condition_t(const unit_group_t* group, std::int32_t unit_, std::int32_t target_,
                                     std::vector<std::int32_t>&& conditions_,
                                     std::vector<Interface::aura_spec_t>&& passives_)
    : conditions(std::move(conditions_)), passives(std::move(passives_))
{
  join_units(*this, group, unit_, true);
  target = target_;
}

tail_t actor_condition_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(iface.conditions(target, conditions, passives));
  return prev;
}

tail_t hides_t::body(Interface::interface_t& iface, tail_t prev)
{
  for (const auto& [unit_id, alpha, owner] : entries)
    if (!owner.expired()) prev->push(iface.fade(unit_id, owner, {}, {}, -1, alpha));
  return prev;
}

tail_t marker_t::body(Interface::interface_t& iface, tail_t prev) { return prev->push(iface.marker(marked)); }

tail_t marker_blind_t::body(Interface::interface_t& iface, tail_t prev)
{
  return prev->push(iface.set_marker_blind(blind));
}

std::shared_ptr<del_unit_actor_t> make_del_unit_actor(std::int32_t unit, std::int32_t target, double delay)
{
  return make_order<del_unit_actor_t>(unit, target, delay);
}

std::shared_ptr<del_unit_actor_t> make_del_unit_actor_plain(std::int32_t target)
{
  return make_order<del_unit_actor_t>(0, target, 0.0);
}

std::shared_ptr<actor_condition_t> make_actor_condition(const unit_group_t* group, std::int32_t unit,
                                                        std::int32_t target, std::vector<std::int32_t>&& conditions,
                                                        std::vector<Interface::aura_spec_t>&& passives)
{
  return make_order<actor_condition_t>(group, unit, target, std::move(conditions), std::move(passives));
}

void push_player_scope_orders(order_list_t& orders, logic::scoped_t& changes, std::int32_t unit, bool chain)
{
  const flush_t flush{orders, changes, unit, nullptr, chain};
  flush.hides();
  flush.discards(chain);
  changes.shown_state->blind = 0;
  flush.markers(false);
}

void flush_stage_changes_group(order_list_t& orders, logic::scoped_t& changes, const std::vector<std::int32_t>& units,
                               bool chain, std::int32_t blind, bool force_marks)
{
  const flush_t flush{orders, changes, 0, &units, chain};
  flush.hides();
  flush.discards(true);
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
