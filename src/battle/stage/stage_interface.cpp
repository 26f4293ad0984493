#include "battle/stage/stage_interface.h"

#include <algorithm>
#include <cmath>

#include "battle/stage/cockpit_maker.h"
#include "battle/stage/stage_actor.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {

namespace {

float distance_between(const float (&a)[3], const graphic::raw_camera_t& camera)
{
  const float dx = a[0] - camera.target_x, dy = a[1] - camera.target_y, dz = a[2] - camera.target_z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

implement_t::implement_t(const std::shared_ptr<implement_t>& self, core::core_t& core_, core::has_3d_t* layer_,
                         core::scenario_bridge_t* events_)
    : core(&core_),
      layer(layer_),
      events(events_),
      first_driver(std::make_shared<driver::container_t>(core_.advancers, kFirstDriverOrder)),
      second_driver(std::make_shared<driver::container_t>(core_.advancers, kSecondDriverOrder)),
      first_driver_ptr(first_driver.get()),
      second_driver_ptr(second_driver.get())
{
  order = kOrder;
  cockpit = cockpit_maker()->make(*this);
  cockpit_ptr = cockpit.get();
  core_.advancers.add(self);
}

implement_t::~implement_t() = default;

core::field_view_t& implement_t::view() { return **layer->view; }

bool implement_t::is_following_regard()
{
  if (regard_actor.expired()) return false;
  while (!regard_blockers.empty() && regard_blockers.back().expired()) regard_blockers.pop_back();
  return regard_blockers.empty();
}

void implement_t::advance(const inputter::state_t&)
{
  if (regard_actor.expired()) {
    follow_state = 0;
    return;
  }
  if (!is_following_regard()) return;
  const std::shared_ptr<actor_t> actor = regard_actor.lock();
  core::field_view_t& v = view();
  const D3DXVECTOR3 at(actor->position[0], actor->position[1], actor->position[2]);
  follow_position = {actor->position[0], actor->position[1], actor->position[2]};
  if (follow_state >= 1) {
    v.set_look_at(at, 0.0f);
    return;
  }
  // A travel: near the actor the glide speeds up, but never beyond four
  // times the layer's own pace.
  const float d = distance_between(actor->position, *v.camera_target);
  graphic::raw_camera_t speeds = *v.owner_camera_speeds;
  if (d < 5.0f) {
    const float scale = std::max(0.25f, std::sqrt(d / 5.0f));
    speeds.target_x *= scale;
    speeds.target_y *= scale;
    speeds.target_z *= scale;
  }
  v.set_look_at(at, speeds);
}

std::shared_ptr<actor_t> implement_t::find_actor(std::int32_t unit)
{
  if (unit == 0) return nullptr;
  if (actor_cache[0].unit == unit)
    if (std::shared_ptr<actor_t> a = actor_cache[0].actor.lock()) return a;
  if (actor_cache[1].unit == unit)
    if (std::shared_ptr<actor_t> a = actor_cache[1].actor.lock()) {
      std::swap(actor_cache[0], actor_cache[1]);
      return a;
    }
  const auto it = actors.find(unit);
  if (it == actors.end() || !it->second) return nullptr;
  actor_cache[1] = actor_cache[0];
  actor_cache[0] = {unit, it->second};
  return it->second;
}

void implement_t::regard(std::int32_t unit)
{
  const std::shared_ptr<actor_t> actor = find_actor(unit);
  if (!actor) {
    regard_actor.reset();
    return;
  }
  const bool fresh = regard_actor.lock() != actor;
  if (fresh) {
    regard_actor = actor;
    follow_position = {actor->position[0], actor->position[1], actor->position[2]};
    follow_offset = {};
    follow_offset_set = false;
    follow_state = 0;
  }
  if (fresh || follow_state <= 0)
    follow_state = distance_between(actor->position, *view().camera_target) < 0.001f ? 1 : -1;
}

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
