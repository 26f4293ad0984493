// The camera follows the regarded actor: locked on it when it was already
// there, else gliding toward it, a little faster the nearer it is; while
// the actor moves the camera leads it by 2.5 units along its way. A live
// follow blocker leaves the camera alone.
#include <algorithm>
#include <cmath>

#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "battle/stage/stage_math.h"
#include "backends/render_view_state.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {

namespace {

constexpr float lead_distance = 2.5f;

float distance_to_target(const D3DXVECTOR3& p, const graphic::raw_camera_t& camera)
{
  const float dx = p.x - camera.target_x, dy = p.y - camera.target_y, dz = p.z - camera.target_z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Exact comparison is right here: follow_position is a copy of an earlier world_point, so an actor
// that has not moved compares equal without a tolerance.
bool same_point(const D3DXVECTOR3& a, const std::array<float, 3>& b)
{
  return a.x == b[0] && a.y == b[1] && a.z == b[2];
}

// 1 means locked and -1 gliding; a follow_state of 0 means that the choice is still to be made. A
// camera 0.0005 units away gives 1, one 0.5 units away gives -1.
std::int32_t snap_state_for(const D3DXVECTOR3& p, core::field_view_t& view)
{
  return distance_to_target(p, *view.camera_target) < 0.001f ? 1 : -1;
}

}  // namespace

void implement_t::advance(const inputter::state_t&) { follow_regarded(); }

core::field_view_t& implement_t::view() { return **layer->view; }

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
    const D3DXVECTOR3& p = actor->world_point;
    follow_position = {p.x, p.y, p.z};
    follow_offset = {};
    follow_offset_set = false;
    follow_state = 0;
  }
  // Regarding the same actor again keeps an existing lock, but a glide is judged anew and becomes
  // a lock if the camera has arrived by now.
  if (fresh || follow_state <= 0) follow_state = snap_state_for(actor->world_point, view());
}

bool implement_t::is_following()
{
  // Expired blockers are trimmed from the back only, so {expired, live} keeps both entries. That
  // suffices, because the list becomes empty exactly when no live blocker is left.
  if (regard_actor.expired()) return false;
  while (!regard_blockers.empty() && regard_blockers.back().expired()) regard_blockers.pop_back();
  return regard_blockers.empty();
}

void implement_t::follow_regarded()
{
  const std::shared_ptr<actor_t> actor = regard_actor.lock();
  if (!actor) return;
  while (!regard_blockers.empty() && regard_blockers.back().expired()) regard_blockers.pop_back();
  if (!regard_blockers.empty()) {
    // The camera may be moved while it is blocked, so the choice between lock and glide is made
    // afresh on the first step after the block.
    follow_state = 0;
    return;
  }
  core::field_view_t& v = view();
  const D3DXVECTOR3 p = actor->world_point;
  if (follow_state == 0) follow_state = snap_state_for(p, v);
  D3DXVECTOR3 target = p;
  if (!actor->is_moving()) {
    // Once the actor stops, the lead is dropped and the position stored, so the next movement is
    // measured from where it rested.
    if (follow_offset_set) {
      follow_offset = {};
      follow_offset_set = false;
      follow_position = {p.x, p.y, p.z};
    }
  } else {
    // A step without a change of position keeps the last lead, since zero travel has no heading.
    if (!same_point(p, follow_position)) {
      const D3DXVECTOR3 travel(p.x - follow_position[0], p.y - follow_position[1], p.z - follow_position[2]);
      const D3DXVECTOR3 lead = polar_point(heading_of(travel), 0.0f, lead_distance);
      follow_offset = {lead.x, lead.y, lead.z};
      follow_position = {p.x, p.y, p.z};
      follow_offset_set = true;
    }
    if (follow_offset_set) target = target + D3DXVECTOR3(follow_offset[0], follow_offset[1], follow_offset[2]);
  }
  // A lock sets the actor's own point with speed 0 and returns before the distance is looked at.
  if (follow_state >= 1) {
    v.set_look_at(p, 0.0f);
    return;
  }
  const graphic::raw_camera_t& camera = *v.camera_target;
  if (target.x == camera.target_x && target.y == camera.target_y && target.z == camera.target_z) return;
  const float d = distance_to_target(target, camera);
  if (d < 0.001f) {
    v.set_look_at(target, 0.0f);
  } else if (d < 5.0f) {
    // The factor is 1 at 5 units, 0.5 at 1.25 and stays at 0.25 from 0.3125 downward. It scales a
    // copy, so the owner's speeds are unchanged for the next step.
    const float factor = std::max(std::sqrt(d / 5.0f), 0.25f);
    graphic::raw_camera_t speeds = *v.owner_camera_speeds;
    speeds.target_x *= factor;
    speeds.target_y *= factor;
    speeds.target_z *= factor;
    v.set_look_at(target, speeds);
  } else {
    v.set_look_at(target, *v.owner_camera_speeds);
  }
}

std::array<float, 2> implement_t::watched_offset()
{
  const std::shared_ptr<actor_t> actor = focus.lock();
  if (!actor) return {0.0f, 0.0f};
  const graphic::raw_camera_t& camera = *view().camera_target;
  const D3DXVECTOR3 target(camera.target_x, camera.target_y, camera.target_z);
  const D3DXVECTOR3& p = actor->world_point;
  if (p.x == target.x && p.y == target.y && p.z == target.z) return {0.0f, 0.0f};
  const render::view_state_t& state = render::view_state;
  D3DXVECTOR3 on_screen[2];
  // The combined matrix is passed in the world slot, and the null projection and view count as
  // identity. Both points go through the same viewport, so the difference is in its pixels.
  D3DXVec3Project(&on_screen[0], &p, &state.viewport, nullptr, nullptr, &state.view_projection);
  D3DXVec3Project(&on_screen[1], &target, &state.viewport, nullptr, nullptr, &state.view_projection);
  return {on_screen[0].x - on_screen[1].x, on_screen[0].y - on_screen[1].y};
}

}  // namespace tobiro::Interface
