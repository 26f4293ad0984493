// The deferred call of the battle system: it runs once the units' command
// chains have come to rest, and counts as work of the battle until then.
#include <functional>
#include <memory>

#include "battle/stage/command_chains.h"
#include "battle/stage/stage_implement.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"
#include "runtime/suicider.h"

namespace tobiro::Interface {

namespace {

class wait_drive_t : public suicider::node_t, public advancer::node_t {
 public:
  static constexpr std::int32_t kOrder = std::int32_t(0x80000004u);

  wait_drive_t(const std::shared_ptr<wait_drive_t>& self, command_chains_t* iface_,
               const std::function<void()>& action_)
      : iface(iface_), action(action_), busy(std::make_shared<int>(0))
  {
    advancer::node_t::order = kOrder;
    core::core_t& core = *iface->core;
    core.advancers.add(self);
    suicider::own(core.owned, self);
    core.busy.add(busy);
  }

  void advance(const inputter::state_t&) override
  {
    if (!iface->impl->first_driver->idle()) return;
    if (action) {
      std::function<void()> call = std::move(action);
      action = nullptr;
      call();
    }
    suicide();
  }

  command_chains_t* iface;
  std::function<void()> action;
  std::shared_ptr<int> busy;
};

}  // namespace

std::shared_ptr<void> command_chains_t::wait_drive(const std::function<void()>& action)
{
  return pre_shared::make<wait_drive_t>(this, action);
}

}  // namespace tobiro::Interface
