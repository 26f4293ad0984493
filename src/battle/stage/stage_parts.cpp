/*
 * Turns the battle's requests into stage commands and links them into the stage's drivers. tail_
 * refers weakly to the command linked last; append pushes the next one behind it, which keeps
 * successive requests in order. enqueue can choose another place for a command, and that command
 * then becomes the tail. Some calls, such as set_floor and preload_unit_puppet, bypass the chain
 * and act on the stage at once, ahead of commands still waiting.
 */
#include "battle/stage/stage_parts.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"

#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/system/battle_system.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"
#include "game_data/store/game_data_store.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/three_d.h"

namespace tobiro::battle {

// A core that is not a system_t leaves system_ null, and rejoin_holds then does nothing.
stage_parts_t::stage_parts_t(core::core_t& core, core::has_3d_t* layer, core::scenario_bridge_t* events)
    : stage(core, layer, events), system_(dynamic_cast<system_t*>(&core))
{
}

void stage_parts_t::append(const std::shared_ptr<driver::node_t>& command)
{
  const std::shared_ptr<driver::node_t> last = tail_.lock();
  // Once the last command is gone there is nothing to follow, so the new one goes straight onto
  // the first driver.
  driver::has_push_t& after = last ? static_cast<driver::has_push_t&>(*last) : *stage.first_driver();
  tail_ = after.push(command);
}

void stage_parts_t::enqueue(const std::shared_ptr<driver::node_t>& command, actor_queue_t queue)
{
  switch (queue) {
    case actor_queue_t::in_order:
      append(command);
      return;
    case actor_queue_t::after_running:
      tail_ = stage.first_driver()->push_after_all()->push(command);
      return;
    case actor_queue_t::parallel:
      // A parallel command becomes the tail too: what is appended next follows it, not the chain
      // that was being built before.
      tail_ = stage.driver()->push(command);
      return;
  }
}

void stage_parts_t::wait_time(double seconds) { append(stage.make_wait_time(seconds)); }

// The token is moved into the command, so no copy left here keeps it alive after the command has
// gone.
void stage_parts_t::hold_until_run(std::shared_ptr<int> token) { append(stage.callback(std::move(token))); }

// Does not go through append, so tail_ stays as it was.
void stage_parts_t::wait_drive(std::function<void()> function) { stage.wait_drive(function); }

void stage_parts_t::play_sound(const std::u16string& name, double volume)
{
  append(stage.play_se(name, float(volume)));
}

void stage_parts_t::play_effect(const std::u16string& name, double scale) { append(stage.play_se(name, float(scale))); }

void stage_parts_t::marker(const std::set<std::int32_t>& ids) { append(stage.marker(ids)); }

std::set<std::int32_t> stage_parts_t::recorded_markers() { return stage.impl->recorded_markers.get(); }

void stage_parts_t::restart_markers(const std::set<std::int32_t>& ids)
{
  // The floor's marker bit keeps the map revealed, as it does for the
  // marker mode's own changes.
  const bool keep_map = data::dungeon_section_get().floor_marker_bit();
  // ids and keep_map are captured by value: the command uses the marker bit as it was at this
  // call, even if the bit changes before the command runs.
  append(Interface::on_stage(stage.impl, [iface = &stage, ids, keep_map] { iface->restart_markers(ids, keep_map); }));
}

void stage_parts_t::camera_on(std::int32_t x, std::int32_t z) { append(stage.look_at_cell_int(x, z, NAN, NAN)); }

namespace {

// The 3D layer glides a camera value by a factor counted in frames; a time
// in seconds is that many frames at 60 a second, and no time is at once.
// Not a number keeps the layer's own factor.
constexpr float glide_frames_per_second = 60.0f;

// NaN has to be tested first, because std::max(0.0f, NaN) gives 0 and would make the camera jump
// instead of keeping the layer's factor. Half a second becomes 30 frames, and a negative time
// becomes 0.
float glide(float seconds) { return std::isnan(seconds) ? seconds : std::max(0.0f, seconds * glide_frames_per_second); }

}  // namespace

camera_view_t stage_parts_t::camera_view()
{
  core::field_view_t& view = stage.impl->view();
  camera_view_t out;
  // The reverse of glide, taken from the yaw factor alone: 30 frames read as 0.5 seconds.
  out.glide_time = view.owner_camera_speeds->yaw / glide_frames_per_second;
  const graphic::raw_camera_t& camera = *view.camera_target;
  out.orbit = {camera.yaw, camera.pitch, camera.distance};
  // A frame the skip input hurries skips the presentation: looks take no
  // time then.
  out.skipping = stage.impl->core->boosted;
  return out;
}

void stage_parts_t::end_regard() { append(stage.end_regard()); }

void stage_parts_t::camera_pair(float first, float second, float time)
{
  append(stage.perspective(first, second, glide(time)));
}

void stage_parts_t::camera_focus(world_point point, std::int32_t unit_id, float, float focus_time)
{
  // Unit 0 means no unit: the camera is then only sent to the point, and the watched actor is left
  // as it is. Otherwise the focus command is linked ahead of the look.
  if (unit_id != 0) append(stage.focus(unit_id));
  append(stage.look_at(point.x, point.y, point.z, glide(focus_time)));
}

// The layer's glide starts fast and slows down, which is all the easing
// the camera has.
void stage_parts_t::camera_angles(const std::array<float, 3>& orbit, float time, bool)
{
  append(stage.orbit(orbit[0], orbit[1], orbit[2], glide(time)));
}

void stage_parts_t::camera_pose(const std::array<float, 3>& pose, float time, float, bool)
{
  append(stage.orbit(pose[0], pose[1], pose[2], glide(time)));
}

void stage_parts_t::camera_view_angle(float angle, float time) { append(stage.perspective_first(angle, glide(time))); }

void stage_parts_t::camera_effect(std::shared_ptr<int>, float, float) {}

void stage_parts_t::set_stage_mode(std::int32_t mode)
{
  // Written at the call and not queued, so it does not wait for commands already in the chain.
  if (stage.impl->layer) stage.impl->layer->raw->shadow_step = mode;
}

void stage_parts_t::update_field_camera()
{
  if (!stage.impl->layer) return;
  (*stage.impl->layer->view)->apply();
  D3D_UpdateView();
}

void stage_parts_t::preload_unit_puppet(std::int32_t kind) { stage.impl->preload_unit_puppet(kind); }

void stage_parts_t::footer_text(std::int32_t object_id, const std::u16string& text)
{
  append(stage.footer_text(object_id, text));
}

void stage_parts_t::manpu_aura(std::int32_t object_id, std::int32_t aura_id, double scale)
{
  append(Interface::make_manpu_aura_callback(stage, object_id, {aura_id, float(scale), 1.0f, false, 0}));
}

// The stage keeps a bare pointer and does not own the floor, so set null before the floor is
// destroyed. stratum_room_index answers -1 for a null floor.
void stage_parts_t::set_floor(stratum::implement_t* floor) { stage.impl->floor = floor; }

void stage_parts_t::rejoin_holds()
{
  if (!system_) return;
  // Looks at each hold from the held unit's side, so a pair is linked once: if unit 5 is held by
  // unit 3, only the entry of 5 finds a holder, and begin_hug gets 5 and then 3. Entries that are
  // not a unit_t, or that nobody holds, are passed over.
  for (const auto& [id, object] : system_->registry.units())
    if (const auto* held = dynamic_cast<const unit::unit_t*>(object.get()))
      if (const std::shared_ptr<unit::unit_t> holder = unit::hug_holder_of(*held))
        append(stage.begin_hug(id, holder->id, true));
}

}  // namespace tobiro::battle
