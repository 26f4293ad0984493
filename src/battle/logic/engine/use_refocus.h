// After a use the stage looks again at the units that are still on the
// floor: through the use's own order when it made one, else through a
// presentation order of its own at the end of the list. The presentation
// of that focus belongs to the turn procedures; the null object shows
// nothing.
#pragma once

#include <memory>
#include <vector>

#include "foundation/service_slot.h"

namespace tobiro::battle {
class unit_t;
class system_t;
}  // namespace tobiro::battle
namespace tobiro::battle::act {
class order_t;
class action_t;
}  // namespace tobiro::battle::act

namespace tobiro::battle::logic {

using unit_snapshot_t = std::vector<std::weak_ptr<battle::unit_t>>;

class use_refocus_t {
 public:
  virtual ~use_refocus_t() = default;
  virtual void refocus_onto_order(act::action_t& /*order*/,
                                  const std::vector<std::shared_ptr<battle::unit_t>>& /*units*/)
  {
  }
  virtual void refocus_onto_list(std::vector<std::shared_ptr<act::order_t>>& /*orders*/,
                                 const std::vector<std::shared_ptr<battle::unit_t>>& /*units*/)
  {
  }
};

service_slot<use_refocus_t>& use_refocus();

// Every unit of the battle's unit map.
unit_snapshot_t unit_snapshot(const system_t& system);
// The units of the snapshot that are still in the battle's unit map.
std::vector<std::shared_ptr<battle::unit_t>> unit_snapshot_survivors(const system_t& system,
                                                                     const unit_snapshot_t& snapshot);

}  // namespace tobiro::battle::logic
