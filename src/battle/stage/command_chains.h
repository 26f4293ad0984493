// What ties the stage's commands together: the stage itself with its two
// drivers, into which every command is linked, the joins after a unit's
// pending commands, the waits, and the callbacks that keep objects alive or
// call a function in a chain. Nothing it makes acts before a driver starts
// it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/noncopyable.h"

namespace tobiro::core {
class core_t;
class has_3d_t;
class scenario_bridge_t;
}  // namespace tobiro::core

namespace tobiro::driver {
class container_t;
class has_push_t;
class node_t;
}  // namespace tobiro::driver

namespace tobiro::Interface {

class implement_t;
class callback_t;
class wait_time_t;
class wait_watch_t;

class command_chains_t : public noncopyable {
 public:
  command_chains_t(core::core_t& core, core::has_3d_t* layer, core::scenario_bridge_t* events);

  std::shared_ptr<driver::container_t> driver() const;
  std::shared_ptr<driver::container_t> first_driver() const;
  // Runs the action once the first driver has no running chain.
  std::shared_ptr<void> wait_drive(const std::function<void()>& action);

  // Nodes after every pending command of the unit (or units) in the first
  // driver, or in the second for the driver_ forms; they finish at once
  // when nothing is pending.
  std::shared_ptr<driver::node_t> after_unit(std::int32_t unit);
  std::shared_ptr<driver::node_t> after_units(const std::vector<std::int32_t>& units);
  std::shared_ptr<driver::node_t> after_unit_pair(std::int32_t a, std::int32_t b);
  std::shared_ptr<driver::node_t> driver_after_unit(std::int32_t unit);
  std::shared_ptr<driver::node_t> driver_after_unit_pair(std::int32_t a, std::int32_t b);

  // Waits.
  std::shared_ptr<wait_time_t> make_wait_time(double seconds);
  std::shared_ptr<wait_watch_t> wait_watch(std::weak_ptr<const void> watched);
  // A chain of its own in the first driver that starts once the node has
  // ended: what hangs after it never lengthens the node's chain.
  std::shared_ptr<wait_watch_t> fork(driver::has_push_t& node);

  // Keep-alive and general callbacks.
  std::shared_ptr<callback_t> callback(std::shared_ptr<const void>&& object);
  std::shared_ptr<callback_t> callback_copy(const std::shared_ptr<const void>& object);
  std::shared_ptr<callback_t> callback_list(std::vector<std::shared_ptr<const void>>&& objects);
  std::shared_ptr<callback_t> callback_function(const std::function<void()>& function);

  std::shared_ptr<implement_t> implement;
  implement_t* impl;
  core::core_t* core;
  driver::container_t* first_driver_ptr;
  driver::container_t* second_driver_ptr;
};

// Nodes pushed after the returned handle start in the second driver when
// the chain of `from` reaches this point.
std::shared_ptr<driver::node_t> relay_to_second_driver(command_chains_t& iface, driver::has_push_t& from);

}  // namespace tobiro::Interface
