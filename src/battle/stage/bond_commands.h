// The commands that bind an actor to objects and to other actors: objects
// it keeps, waits on it, the hug in which one actor holds another and the
// bogeys that follow a master. Each is inert until a driver starts it, and
// then acts on the actors the units have at that moment.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tobiro::driver {
class node_t;
}

namespace tobiro::Interface {

class implement_t;
class command_chains_t;

class bond_commands_t {
 public:
  bond_commands_t(implement_t& impl, command_chains_t& chains);
  bond_commands_t(const bond_commands_t&) = delete;
  bond_commands_t& operator=(const bond_commands_t&) = delete;

  std::shared_ptr<driver::node_t> keep_object(std::int32_t unit, std::shared_ptr<const void> object);
  // The actor keeps the object while the token lives.
  std::shared_ptr<driver::node_t> attach(std::int32_t unit, std::shared_ptr<const void> object,
                                         std::weak_ptr<const void> token);
  std::shared_ptr<driver::node_t> unit_wait(std::int32_t unit, std::weak_ptr<const void> watched);

  std::shared_ptr<driver::node_t> begin_hug(std::int32_t unit, std::int32_t partner, bool at_once);
  std::shared_ptr<driver::node_t> hug_with(std::int32_t unit, std::int32_t partner);
  std::shared_ptr<driver::node_t> end_hug(std::int32_t unit);
  // The lowest unit with an actor is the master of the others.
  std::shared_ptr<driver::node_t> connect_bogeys(std::vector<std::int32_t> units);
  std::shared_ptr<driver::node_t> hold_bogeys(std::int32_t unit, std::weak_ptr<const void> holder,
                                              std::uint32_t lists = 1);

 private:
  implement_t* impl;
  command_chains_t* chains;
};

}  // namespace tobiro::Interface
