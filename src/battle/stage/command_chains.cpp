/*
 * Owns the stage and builds the joins, waits and callbacks that put its commands in order. Joins
 * hand a driver a predicate that picks the units' nodes. Control passes from one chain to another
 * through a token: a callback in the first chain owns it, and a watch in the other ends once the
 * token is gone.
 */
#include "battle/stage/command_chains.h"

#include <utility>

#include "battle/stage/actor_commands.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_implement.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"

namespace tobiro::Interface {

// impl and the driver pointers are read out of implement, so implement must stay declared, and
// thus initialised, before them.
command_chains_t::command_chains_t(core::core_t& core_, core::has_3d_t* layer_, core::scenario_bridge_t* events)
    : implement(pre_shared::make<implement_t>(core_, layer_, events)),
      impl(implement.get()),
      core(&core_),
      first_driver_ptr(impl->first_driver_ptr),
      second_driver_ptr(impl->second_driver_ptr)
{
}

std::shared_ptr<driver::container_t> command_chains_t::driver() const { return impl->second_driver; }

std::shared_ptr<driver::container_t> command_chains_t::first_driver() const { return impl->first_driver; }

std::shared_ptr<driver::node_t> command_chains_t::after_unit(std::int32_t unit)
{
  return impl->first_driver->push_after_some(is_actor_t(unit));
}

std::shared_ptr<driver::node_t> command_chains_t::after_units(const std::vector<std::int32_t>& units)
{
  return impl->first_driver->push_after_some(is_actors_t(units));
}

std::shared_ptr<driver::node_t> command_chains_t::after_unit_pair(std::int32_t a, std::int32_t b)
{
  return impl->first_driver->push_after_some(is_actors_t(a, b));
}

std::shared_ptr<driver::node_t> command_chains_t::driver_after_unit(std::int32_t unit)
{
  return impl->second_driver->push_after_some(is_actor_t(unit));
}

std::shared_ptr<driver::node_t> command_chains_t::driver_after_unit_pair(std::int32_t a, std::int32_t b)
{
  return impl->second_driver->push_after_some(is_actors_t(a, b));
}

std::shared_ptr<wait_time_t> command_chains_t::make_wait_time(double seconds)
{
  return std::make_shared<wait_time_t>(impl, seconds);
}

std::shared_ptr<wait_watch_t> command_chains_t::wait_watch(std::weak_ptr<const void> watched)
{
  return make_wait_watch(impl, std::move(watched));
}

std::shared_ptr<wait_watch_t> command_chains_t::fork(driver::has_push_t& node)
{
  auto token = std::make_shared<int>(0);
  // The weak reference must be taken before the token is moved into the callback. From then on the
  // callback is the sole owner, so the watch also expires if that node is destroyed without having
  // run.
  std::shared_ptr<wait_watch_t> watch = wait_watch(std::weak_ptr<const void>(token));
  node.push(callback(std::move(token)));
  first_driver()->push(std::shared_ptr<driver::node_t>(watch));
  return watch;
}

std::shared_ptr<callback_t> command_chains_t::callback(std::shared_ptr<const void>&& object)
{
  // The reset releases the object when the chain gets here, even if the node itself lives on.
  return on_stage(impl, [held = std::move(object)]() mutable { held.reset(); });
}

std::shared_ptr<callback_t> command_chains_t::callback_copy(const std::shared_ptr<const void>& object)
{
  // The caller keeps its own reference, so the object may outlive this callback.
  return on_stage(impl, [held = object]() mutable { held.reset(); });
}

std::shared_ptr<callback_t> command_chains_t::callback_list(std::vector<std::shared_ptr<const void>>&& objects)
{
  return on_stage(impl, [held = std::move(objects)]() mutable { held.clear(); });
}

std::shared_ptr<callback_t> command_chains_t::callback_function(const std::function<void()>& function)
{
  return on_stage(impl, [function] {
    // An empty function is allowed; the node then merely finishes.
    if (function) function();
  });
}

std::shared_ptr<driver::node_t> relay_to_second_driver(command_chains_t& iface, driver::has_push_t& from)
{
  // The token works as in fork, but the watch waits in the second driver, so what is pushed after
  // it runs there and not in the chain of from.
  auto token = std::make_shared<int>(0);
  std::weak_ptr<const void> watched = token;
  from.push(iface.callback(std::move(token)));
  return iface.driver()->push(iface.wait_watch(std::move(watched)));
}

}  // namespace tobiro::Interface
