#include "battle/stage/stage_interface.h"

#include <algorithm>
#include <cmath>

#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {

void implement_t::advance(const inputter::state_t&) { follow_regarded(); }

core::field_view_t& implement_t::view() { return **layer->view; }

interface_t::interface_t(core::core_t& core_, core::has_3d_t* layer_, core::scenario_bridge_t* events)
    : implement(pre_shared::make<implement_t>(core_, layer_, events)),
      impl(implement.get()),
      core(&core_),
      first_driver_ptr(impl->first_driver_ptr),
      second_driver_ptr(impl->second_driver_ptr)
{
  impl->facade = this;
}

std::shared_ptr<driver::container_t> interface_t::driver() const { return impl->second_driver; }

std::shared_ptr<driver::container_t> interface_t::first_driver() const { return impl->first_driver; }

}  // namespace tobiro::Interface
