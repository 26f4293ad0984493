/*
 * Decides what each new command chain of a batch waits for. begin_unit and begin_action choose the
 * join, set_phase remembers the last kind and unit for that choice, and hook records the chain's
 * end in tails. A mirror_unit other than 0 hangs the join directly instead of behind a watch in
 * the first driver, and it is cleared once a chain has begun.
 */
#include "battle/act/context.h"

#include <cmath>
#include <limits>

#include "battle/stage/actor_commands.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr double kAfterUnitOrder = 0.25;

// A watch in the first driver that lasts while the join node lives, so the
// chain hung after it starts once the join has run in the second driver.
tail_t watch_in_first_driver(Interface::interface_t& iface, std::shared_ptr<driver::node_t> join)
{
  // The watch gets only a weak reference and the local strong one is dropped, since a strong one
  // held here would keep the join alive and the watch waiting.
  std::weak_ptr<const void> watched = join;
  join.reset();
  return iface.first_driver()->push(iface.wait_watch(std::move(watched)));
}

}  // namespace

context_t::context_t(Interface::interface_t* iface_) : iface(iface_) {}

context_t::~context_t()
{
  if (regarding) restore_regard(iface->first_driver()->push_after_all());
  if (token) flush_pending(iface->first_driver()->push_after_all());
  token.reset();
  seen.clear();
  group_node.reset();
  pending2.reset();
  pending.reset();
  tails.clear();
}

std::pair<std::int32_t, bool> context_t::set_phase(std::int32_t kind, std::int32_t unit, std::int32_t value)
{
  const bool seen_before = kind == kUnitOrder && seen.contains(unit);
  // Unit orders in a row need not wait for each other, so they get 0. An action after unit 5's
  // action, or any order after one of another kind for unit 5, gets 5.
  const std::int32_t previous = last_kind == kind && kind != kAction ? 0 : last_key;
  last_key = unit;
  last_kind = kind;
  group = value;
  group_node.reset();
  if (kind == kUnitOrder)
    seen.insert(unit);
  else
    seen.clear();
  return {previous, seen_before};
}

tail_t context_t::hook(tail_t node, std::int32_t unit, bool skip, bool use_second)
{
  const tail_t& through = use_second && pending2 ? pending2 : pending;
  auto as_node = std::dynamic_pointer_cast<driver::node_t>(node);
  auto through_node = std::dynamic_pointer_cast<driver::node_t>(through);
  // With a pending node the chain runs node, pending node, stopper, and the stopper becomes the
  // tail. Otherwise the node itself is the tail.
  if (!skip && as_node && through_node) {
    const std::shared_ptr<driver::node_t> after = as_node->push(through_node);
    auto stopper = std::make_shared<driver::stopper_t>();
    stopper->before.push_back(as_node);
    node = after->push(std::shared_ptr<driver::node_t>(stopper));
  }
  tails[unit] = node;
  return node;
}

tail_t context_t::begin_unit(std::int32_t unit)
{
  phase = 1;
  const auto [previous, seen_before] = set_phase(kUnitOrder, unit, 0);
  if (!seen_before && mirror_unit == 0)
    return hook(watch_in_first_driver(*iface, iface->driver_after_unit_pair(unit, previous)), unit, false, false);
  mirror_unit = 0;
  return hook(iface->after_unit_pair(unit, previous), unit, false, false);
}

tail_t context_t::begin_action(std::int32_t unit, const std::vector<std::int32_t>& targets, std::int32_t group_key,
                               bool all)
{
  const std::int32_t old_phase = phase;
  phase = 2;
  tail_t node;
  // Both this test and the lock of group_node come before set_phase, which overwrites group and
  // last_kind and resets group_node.
  const bool continues = group_key != 0 && group_key == group && last_kind == kAction;
  if (continues) node = group_node.lock();
  const std::int32_t previous = set_phase(kAction, unit, group_key).first;
  if (!continues) {
    if (all) {
      node = iface->driver_after_unit(unit);
    } else {
      std::vector<std::int32_t> units{unit, previous};
      units.insert(units.end(), targets.begin(), targets.end());
      const Interface::is_actors_t selector(std::move(units));
      if (mirror_unit != 0)
        node = iface->first_driver()->push_after_some(selector);
      else
        node = watch_in_first_driver(*iface, iface->driver()->push_after_some(selector));
    }
  }
  if (old_phase == 1 && node) node = node->push(iface->make_wait_time(kAfterUnitOrder));
  mirror_unit = 0;
  group_node = node;
  return hook(node, unit, continues, all);
}

void context_t::queue(const tail_t& node, std::int32_t unit, std::shared_ptr<const void> object)
{
  // The old token goes even when the new object is null, so a call with a null object only
  // flushes.
  flush_pending(node);
  if (!object) return;
  if (!token) token = std::make_shared<int>(0);
  node->push(iface->attach(unit, std::move(object), token));
  queued = true;
}

bool context_t::flush_pending(const tail_t& node)
{
  if (!token) return false;
  // The callback takes its copy before the context gives up its own share; in the other order
  // there would be nothing left to pass on.
  node->push(iface->callback_copy(token));
  token.reset();
  return true;
}

bool context_t::restore_regard(const tail_t& node)
{
  if (!regarding) return false;
  // Cleared at once, so a second call, such as the destructor's, does not apply the regard again.
  regarding = false;
  node->push(iface->end_regard())
      ->push(iface->look_at_rect(regard_position.left, regard_position.top, regard_position.right,
                                 regard_position.bottom, std::numeric_limits<float>::quiet_NaN()));
  return true;
}

}  // namespace tobiro::battle::act
