#include "battle/stage/stage_interface.h"

#include <algorithm>
#include <cmath>

#include "battle/stage/stage_actor.h"
#include "battle/system/battle_parts.h"
#include "game_data/static_tables.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {

implement_t::implement_t(const std::shared_ptr<implement_t>& self, core::core_t& core_, core::has_3d_t* layer_,
                         core::scenario_bridge_t* events_)
    : core(&core_),
      layer(layer_),
      events(events_),
      first_driver(std::make_shared<driver::container_t>(core_.advancers, kFirstDriverOrder)),
      second_driver(std::make_shared<driver::container_t>(core_.advancers, kSecondDriverOrder)),
      first_driver_ptr(first_driver.get()),
      second_driver_ptr(second_driver.get()),
      residua(std::make_shared<std::map<std::int32_t, residuum_t>>()),
      cockpit(std::make_shared<battle::cockpit_t>()),
      actor_records_hold_(data::hold_actor_table())
{
  order = kOrder;
  core_.advancers.add(self);
}

implement_t::~implement_t() = default;

void implement_t::advance(const inputter::state_t&) { follow_regarded(); }

core::field_view_t& implement_t::view() { return **layer->view; }

interface_t::interface_t(core::core_t& core_, core::has_3d_t* layer_, core::scenario_bridge_t* events)
    : implement(pre_shared::make<implement_t>(core_, layer_, events)),
      impl(implement.get()),
      core(&core_),
      first_driver_ptr(impl->first_driver_ptr),
      second_driver_ptr(impl->second_driver_ptr)
{
}

std::shared_ptr<driver::container_t> interface_t::driver() const { return impl->second_driver; }

std::shared_ptr<driver::container_t> interface_t::first_driver() const { return impl->first_driver; }

}  // namespace tobiro::Interface
