/*
 * Ties a holder to a core: the node is stepped as an advancer, is kept alive by the core's owner
 * list, and leaves that list when an update finds the holder empty.
 */
#include "runtime/take_along.h"

#include "runtime/core.h"

namespace tobiro::core::TAKE_ALONG_HOLDER {

std::shared_ptr<implement_t> implement_t::make(core_t& core, std::shared_ptr<holder_i> holder)
{
  std::shared_ptr<implement_t> node = pre_shared::make<implement_t>(std::move(holder));
  core.advancers.add(node);
  suicider::own(core.owned, node);
  return node;
}

implement_t::implement_t(const std::shared_ptr<implement_t>& self, std::shared_ptr<holder_i> held)
    : holder(std::move(held)), raw(holder.get())
{
  set_weak_this(self);
}

void implement_t::advance(const inputter::state_t&)
{
  raw->update();
  if (raw->empty()) suicide();
}

}  // namespace tobiro::core::TAKE_ALONG_HOLDER
