// The camera commands of the stage. A value that is not a number keeps the
// camera as it is or gives the value back to the layer's default; a
// companion that is not a number takes the layer's default.
#include "battle/stage/camera_commands.h"

#include <cmath>

#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "dungeon/grid.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {

namespace {

// NaN marks a value the caller left out; every other float, infinities included, counts as given.
bool number(float v) { return !std::isnan(v); }

// The default companions: look-at x, y, z, then yaw, pitch and distance.
const graphic::raw_camera_t& default_companions(core::field_view_t& view) { return *view.owner_camera_speeds; }

// Only the look-at point and its three speeds change here; yaw, pitch, distance and their speeds
// stay as they were. The point goes through camera_target_for_write, while the speeds are set
// directly on the live view.
void write_look_at(core::field_view_t& view, float x, float y, float z, const float (&companions)[3])
{
  graphic::raw_camera_t& record = view.camera_target_for_write();
  record.target_x = x;
  record.target_y = y;
  record.target_z = z;
  view.live.camera_speed.at_x = companions[0];
  view.live.camera_speed.at_y = companions[1];
  view.live.camera_speed.at_z = companions[2];
}

// The point is taken whole or not at all: one missing coordinate drops the command, companion
// included. A companion of 0.5 becomes the speed of all three axes, while a missing one takes the
// layer's own speed for each axis.
void look_at_with(implement_t& impl, float x, float y, float z, float companion)
{
  if (!number(x) || !number(y) || !number(z)) return;
  core::field_view_t& view = impl.view();
  const graphic::raw_camera_t& d = default_companions(view);
  if (number(companion)) {
    const float c[3] = {companion, companion, companion};
    write_look_at(view, x, y, z, c);
  } else {
    const float c[3] = {d.target_x, d.target_y, d.target_z};
    write_look_at(view, x, y, z, c);
  }
}

// A given value holds the camera value; a missing one gives a held value
// back to its default once, and otherwise changes nothing (false).
bool take_override(bool& held, float& value, float default_value)
{
  // With held false, a missing value returns false and nothing is written. A given 0.5 sets held
  // and returns true. The next missing value clears held, replaces value by the default and
  // returns true, and a further missing one returns false again.
  if (number(value)) {
    held = true;
  } else if (held) {
    held = false;
    value = default_value;
  } else {
    return false;
  }
  return true;
}

// One orbit value: 0 yaw, 1 pitch, 2 distance.
void set_orbit_value(implement_t& impl, int which, float value, float companion)
{
  core::field_view_t& view = impl.view();
  // Slots 0 to 2 of camera_overrides belong to yaw, pitch and distance; the perspective values use
  // the slots after them.
  bool& held = impl.camera_overrides[std::size_t(which)];
  // Two sources of defaults are in play: the value falls back to graphic::default_camera, its
  // companion to the speeds the view's owner holds.
  const graphic::raw_camera_t& defaults = *graphic::default_camera;
  const float default_values[3] = {defaults.yaw, defaults.pitch, defaults.distance};
  // Returning here, before finish_move, means that a missing value which was not held leaves a
  // pending orbit change running.
  if (!take_override(held, value, default_values[which])) return;
  const graphic::raw_camera_t& d = default_companions(view);
  const float default_companion[3] = {d.yaw, d.pitch, d.distance};
  if (!number(companion)) companion = default_companion[which];
  // A pending orbit change is applied, not lost.
  view.finish_move();
  // The record is fetched after finish_move, so the new value is written over what the finished
  // change left and is not overwritten by it.
  graphic::raw_camera_t& record = view.camera_target_for_write();
  float* values[3] = {&record.yaw, &record.pitch, &record.distance};
  float* companions[3] = {&view.live.camera_speed.yaw, &view.live.camera_speed.pitch, &view.live.camera_speed.distance};
  *values[which] = value;
  *companions[which] = companion;
}

// One perspective value: 0 the first (field of view), 1 the second.
void set_perspective_value(implement_t& impl, int which, float value, float companion)
{
  core::field_view_t& view = impl.view();
  // Field of view is slot 3 and the second value slot 4, behind the three orbit slots; which must
  // be 0 or 1.
  bool& held = impl.camera_overrides[std::size_t(3 + which)];
  const float default_values[2] = {graphic::default_perspective->fov, graphic::default_perspective->aspect};
  if (!take_override(held, value, default_values[which])) return;
  const float default_companion[2] = {view.owner_perspective_speeds->fov, view.owner_perspective_speeds->aspect};
  if (!number(companion)) companion = default_companion[which];
  _FLDPERS& record = view.perspective_target_for_write();
  float* values[2] = {&record.fov, &record.aspect};
  float* companions[2] = {&view.live.perspective_speed.fov, &view.live.perspective_speed.aspect};
  *values[which] = value;
  *companions[which] = companion;
}

// All three orbit values are needed, unlike in set_orbit_value, where each stands alone. The
// camera_overrides flags are not touched, so a later orbit with a missing yaw gives this yaw back
// only if an earlier orbit had set the flag.
void orbit_at_once_with(implement_t& impl, float yaw, float pitch, float distance, const float (&given)[3])
{
  if (!number(yaw) || !number(pitch) || !number(distance)) return;
  core::field_view_t& view = impl.view();
  const graphic::raw_camera_t& d = default_companions(view);
  // Missing companions fall back to the look-at speeds of x, y and z, not to those of yaw, pitch
  // and distance. Given {0.5, NaN, NaN}, the speeds are 0.5, d.target_y and d.target_z.
  const float fallback[3] = {d.target_x, d.target_y, d.target_z};
  float speeds[3];
  for (int i = 0; i < 3; ++i) speeds[i] = number(given[i]) ? given[i] : fallback[i];
  graphic::raw_camera_t& record = view.camera_target_for_write();
  record.yaw = yaw;
  record.pitch = pitch;
  record.distance = distance;
  // The pending change: the eye that the new orbit gives, reached at the
  // companion speeds; a newer one replaces it.
  view.move_to(D3DXVECTOR3(record.target_x, record.target_y, record.target_z), speeds);
}

}  // namespace

// The stage is kept as a bare pointer and the callbacks capture this object, so both must outlive
// every callback made here that may still run.
camera_commands_t::camera_commands_t(implement_t& impl_) : impl(&impl_) {}

// The unit is looked up when the callback runs, not when the command is made, so it finds the
// actor the unit has by then.
std::shared_ptr<callback_t> camera_commands_t::regard(std::int32_t unit)
{
  return on_stage(impl, [this, unit] { impl->regard(unit); });
}

std::shared_ptr<callback_t> camera_commands_t::end_regard()
{
  // Only the actor is dropped; the follow state stays behind. A later regard finds no current
  // actor, treats its own as fresh and resets that state.
  return on_stage(impl, [this] { impl->regard_actor.reset(); });
}

std::shared_ptr<callback_t> camera_commands_t::focus(std::int32_t unit)
{
  return on_stage(impl, [this, unit] {
    // A unit without an actor leaves the earlier focus in place, whereas regard clears the
    // regarded actor in that case.
    if (std::shared_ptr<actor_t> actor = impl->find_actor(unit)) impl->focus = actor;
  });
}

std::shared_ptr<callback_t> camera_commands_t::recentre()
{
  return on_stage(impl, [this] {
    // A regarded actor that no live blocker holds back comes first, and one follow step is made at
    // once; advance ignores its argument, so an empty input state will do. Otherwise the camera
    // goes to the focused actor with speed 0, or stays if there is none.
    if (impl->is_following()) {
      impl->advance(inputter::state_t{});
      return;
    }
    if (std::shared_ptr<actor_t> actor = impl->focus.lock()) {
      impl->view().set_look_at(actor->world_point, 0.0f);
    }
  });
}

std::shared_ptr<callback_t> camera_commands_t::shake(float amplitude, double duration)
{
  return on_stage(impl, [this, amplitude, duration] {
    // The entry is appended, so shakes already in the list are kept.
    impl->view().shakes.push_back({amplitude, amplitude, 0.0, duration});
  });
}

std::shared_ptr<callback_t> camera_commands_t::reset_flight()
{
  return on_stage(impl, [this] {
    // A unit's entry may hold no actor, hence the null check.
    for (auto& [unit, actor] : impl->actors)
      if (actor) actor->carry_time = 0.0;
  });
}

std::shared_ptr<callback_t> camera_commands_t::look_at(float x, float y, float z, float companion)
{
  return on_stage(impl, [this, x, y, z, companion] { look_at_with(*impl, x, y, z, companion); });
}

std::shared_ptr<callback_t> camera_commands_t::look_at_each(float x, float y, float z, float cx, float cy, float cz)
{
  return on_stage(impl, [this, x, y, z, cx, cy, cz] {
    if (!number(x) || !number(y) || !number(z)) return;
    core::field_view_t& view = impl->view();
    const graphic::raw_camera_t& d = default_companions(view);
    // Each axis falls back alone: with cy at 0.5 and the others missing, only y leaves the layer's
    // speed.
    const float c[3] = {number(cx) ? cx : d.target_x, number(cy) ? cy : d.target_y, number(cz) ? cz : d.target_z};
    write_look_at(view, x, y, z, c);
  });
}

std::shared_ptr<callback_t> camera_commands_t::look_at_cell(float cell_x, float cell_y, float height)
{
  // The cell is turned into a world point now, while the command is being made; only the camera
  // change waits for the driver.
  const world_point p = point_to_world_at_height({cell_x, cell_y}, height);
  return look_at(p.x, p.y, p.z, NAN);
}

std::shared_ptr<callback_t> camera_commands_t::look_at_cell_int(std::int32_t cell_x, std::int32_t cell_y, float height,
                                                                float companion)
{
  const world_point p = point_to_world_at_height(grid_point_to_float({cell_x, cell_y}), height);
  return look_at(p.x, p.y, p.z, companion);
}

std::shared_ptr<callback_t> camera_commands_t::look_at_rect(std::int32_t left, std::int32_t top, std::int32_t right,
                                                            std::int32_t bottom, float height)
{
  world_point p = rect_to_world({left, top, right, bottom});
  // The height is added to the y the rectangle already has. Adding a missing height would make y
  // NaN, and look_at_with would then drop the whole command.
  if (number(height)) p.y += height;
  return look_at(p.x, p.y, p.z, NAN);
}

std::shared_ptr<callback_t> camera_commands_t::orbit(float yaw, float pitch, float distance, float companion)
{
  return orbit_each(yaw, pitch, distance, companion, companion, companion);
}

std::shared_ptr<callback_t> camera_commands_t::orbit_each(float yaw, float pitch, float distance, float c_yaw,
                                                          float c_pitch, float c_distance)
{
  return on_stage(impl, [this, yaw, pitch, distance, c_yaw, c_pitch, c_distance] {
    // The values are handled one by one, so orbit_each(1.0, NaN, NaN, ...) sets and holds yaw,
    // while pitch and distance return to their defaults if they were held and otherwise stay.
    set_orbit_value(*impl, 0, yaw, c_yaw);
    set_orbit_value(*impl, 1, pitch, c_pitch);
    set_orbit_value(*impl, 2, distance, c_distance);
  });
}

std::shared_ptr<callback_t> camera_commands_t::orbit_at_once(float yaw, float pitch, float distance, float companion)
{
  return orbit_at_once_each(yaw, pitch, distance, companion, companion, companion);
}

std::shared_ptr<callback_t> camera_commands_t::orbit_at_once_each(float yaw, float pitch, float distance, float c_yaw,
                                                                  float c_pitch, float c_distance)
{
  return on_stage(impl, [this, yaw, pitch, distance, c_yaw, c_pitch, c_distance] {
    orbit_at_once_with(*impl, yaw, pitch, distance, {c_yaw, c_pitch, c_distance});
  });
}

std::shared_ptr<callback_t> camera_commands_t::perspective(float first, float second, float companion)
{
  return on_stage(impl, [this, first, second, companion] {
    // Both values share the companion, yet each is held or given back on its own.
    set_perspective_value(*impl, 0, first, companion);
    set_perspective_value(*impl, 1, second, companion);
  });
}

std::shared_ptr<callback_t> camera_commands_t::perspective_first(float first, float companion)
{
  // The second value keeps its setting and its held flag.
  return on_stage(impl, [this, first, companion] { set_perspective_value(*impl, 0, first, companion); });
}

}  // namespace tobiro::Interface
