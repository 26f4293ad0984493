/*
 * Builds the callbacks with which command chains change an actor's place, heading, opacity, scale,
 * motion, hugs and overlays, or the stage's markers. A factory only captures its arguments; the
 * change happens when the callback runs, on the actor as it is by then. actor_step binds a change
 * to a unit, stage_step to the whole stage. Where a weak owner is tested, the test also comes at
 * run time, so a step whose owner has gone leaves the actor alone. NaN, or INT_MIN in a cell,
 * stands for no value, and the steps differ in how they answer it.
 */
#include "battle/stage/actor_steps.h"

#include <cmath>
#include <limits>

#include "backends/render_view_state.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/command_chains.h"
#include "battle/stage/marker_refresh.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"

namespace tobiro::Interface {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kOneDegree = 0.0174533f;
constexpr float kPi = 3.14159265358979f;

// Binds the unit's id rather than its actor, so a chain can be built without looking the actor up.
// The step itself gets a reference and has no null to check.
std::shared_ptr<actor_callback_t> actor_step(command_chains_t& stage, std::int32_t unit,
                                             std::function<void(actor_t&)> step)
{
  return std::make_shared<actor_callback_t>(stage.impl, unit, std::move(step));
}

// Each axis is converted by itself: {3, INT_MIN} becomes {3.0, NaN}, which cell_to_world_point
// then turns into a point that is NaN throughout.
float_pair float_cell(horizontal_t<int> cell)
{
  return {cell.x == INT_MIN ? kNaN : float(cell.x), cell.y == INT_MIN ? kNaN : float(cell.y)};
}

// Null when any link from the actor to the holder is missing; set_heading then records the values
// on the actor and turns no figure.
puppet::holder_t* holder_of(actor_t& actor)
{
  return actor.puppet && actor.puppet->raw ? actor.puppet->raw->holder.get() : nullptr;
}

// One degree by the side of the screen centre the actor stands on: left
// and below or right and above lean one way, every other place the other.
float lean_on_screen(const actor_t& actor)
{
  const render::view_state_t& view = render::view_state;
  D3DXVECTOR3 on_screen;
  // The combined matrix goes in the world slot, with projection and view left null, so that the
  // view and projection are not applied twice.
  D3DXVec3Project(&on_screen, &actor.world_point, &view.viewport, nullptr, nullptr, &view.view_projection);
  const float centre_x = float(view.viewport.X) + float(view.viewport.Width) * 0.5f;
  const float centre_y = float(view.viewport.Y) + float(view.viewport.Height) * 0.5f;
  const bool left = on_screen.x < centre_x;
  const bool above = on_screen.y < centre_y;
  const bool below = on_screen.y > centre_y;
  // With a 1280 by 720 viewport at the origin the centre is (640, 360): an actor at (400, 500)
  // gets plus one degree, one at (400, 200) minus one. Exactly on the centre line x counts as
  // right, while y counts as neither above nor below and so gives minus.
  return (left && below) || (!left && above) ? kOneDegree : -kOneDegree;
}

// Lean and angle are independent: a NaN angle still lets the lean through, and without lean the
// old one stays. The actor's own fields are set even if its figure does not turn, and refresh
// snaps the figure only after the new value is in the holder.
void set_heading(actor_t& actor, bool lean, bool refresh, float angle)
{
  puppet::holder_t* holder = holder_of(actor);
  const bool turns = holder && turns_figure(actor);
  if (lean) {
    actor.lean = lean_on_screen(actor);
    if (turns) {
      holder->view_yaw = actor.lean;
      if (refresh) holder->snap_facing();
    }
  }
  if (std::isnan(angle)) return;
  actor.heading = angle;
  if (turns) {
    // The offset goes to the figure alone: a heading of 1.5 with an offset of 0.25 faces 1.75,
    // while actor.heading stays 1.5.
    holder->facing = angle + actor.heading_offset;
    if (refresh) holder->snap_facing();
  }
}

void place_at(actor_t& actor, horizontal_t<int> cell, float height, bool keep_height)
{
  const D3DXVECTOR3 at = cell_to_world_point(float_cell(cell));
  // Tested before anything is written, so the recorded cell and the position change together or
  // not at all.
  if (std::isnan(at.x) || std::isnan(at.z)) return;
  actor.set_cell(cell);
  actor.set_position({at.x, keep_height ? actor.position.y : height, at.z});
}

// An empty name or a missing puppet changes nothing, and the follow-up of the motion before stays
// held. Otherwise that one is let go after the new motion has been asked for, even when no new
// follow-up takes its place.
void play_motion(actor_t& actor, const motion_entry_t& entry, double min_length,
                 const std::shared_ptr<const void>& follow_up)
{
  if (!actor.puppet || entry.name.empty()) return;
  actor.puppet->play(entry.name, entry.face, min_length);
  actor.animation_keep.clear();
  if (follow_up) actor.animation_keep.push_back(follow_up);
}

std::shared_ptr<callback_t> stage_step(command_chains_t& stage, std::function<void(implement_t&)> step)
{
  implement_t* impl = stage.impl;
  return std::make_shared<callback_t>(impl, [impl, step = std::move(step)] { step(*impl); });
}

// The fade and show callbacks share this: fade sends hold as true with its own alpha, show sends
// false with a target of 1.0. A request whose owner is already gone is never made.
void request_fade(actor_t& actor, const std::weak_ptr<const void>& owner, std::int32_t key, bool hold, fade_time_t time,
                  fade_time_t time_after, double alpha)
{
  if (owner.expired()) return;
  actor.fade_request(
      {.owner = owner, .key = key, .fading = hold, .time = time, .time_after = time_after, .target = alpha});
}

}  // namespace

// One missing coordinate makes all three NaN, so callers can reject the point by x or z. A valid
// point lies at height zero, and callers put in their own height.
D3DXVECTOR3 cell_to_world_point(float_pair cell)
{
  if (std::isnan(cell.x) || std::isnan(cell.y)) return {kNaN, kNaN, kNaN};
  const world_point w = point_to_world(cell);
  return {w.x, 0.0f, w.z};
}

std::shared_ptr<actor_callback_t> make_offset_callback(command_chains_t& stage, std::int32_t unit, float height)
{
  return actor_step(stage, unit, [height](actor_t& actor) {
    if (std::isnan(height)) return;
    // Takes x and z from the actor when the step runs, so a move made earlier in the chain is
    // kept.
    actor.set_position({actor.position.x, height, actor.position.z});
  });
}

std::shared_ptr<actor_callback_t> make_place_callback(command_chains_t& stage, std::int32_t unit,
                                                      horizontal_t<int> cell)
{
  // The zero height is a filler: with keep_height set, place_at uses the actor's current height.
  return actor_step(stage, unit, [cell](actor_t& actor) { place_at(actor, cell, 0.0f, true); });
}

std::shared_ptr<actor_callback_t> make_place_height_callback(command_chains_t& stage, std::int32_t unit,
                                                             horizontal_t<int> cell, float height)
{
  return actor_step(stage, unit, [cell, height](actor_t& actor) {
    // A NaN height means ground level here, whereas make_offset_callback takes it as leaving the
    // height alone.
    place_at(actor, cell, std::isnan(height) ? 0.0f : height, false);
  });
}

std::shared_ptr<actor_callback_t> make_lift_callback(command_chains_t& stage, std::int32_t unit, float_pair cell,
                                                     float height)
{
  return actor_step(stage, unit, [cell, height](actor_t& actor) {
    const D3DXVECTOR3 at = cell_to_world_point(cell);
    if (std::isnan(at.x) || std::isnan(at.z)) return;
    actor.set_cell(float_to_grid_point(cell));
    actor.set_position({at.x, std::isnan(height) ? 0.0f : height, at.z});
  });
}

std::shared_ptr<actor_callback_t> make_heading_callback(command_chains_t& stage, std::int32_t unit, bool lean,
                                                        bool refresh, float angle)
{
  return actor_step(stage, unit, [lean, refresh, angle](actor_t& actor) { set_heading(actor, lean, refresh, angle); });
}

std::shared_ptr<actor_callback_t> turn(command_chains_t& stage, std::int32_t unit, bool lean, bool refresh,
                                       std::int32_t direction)
{
  // Directions are eighths of a turn: 2 gives 2 * (2 * pi / 8), about 1.571. A number outside 0 to
  // 7 gives NaN, which leaves the heading as it is and lets only the lean apply.
  const float angle = direction >= 0 && direction <= 7 ? float(direction) * (2.0f * kPi / 8.0f) : kNaN;
  return make_heading_callback(stage, unit, lean, refresh, angle);
}

std::shared_ptr<actor_callback_t> make_fade_callback(command_chains_t& stage, std::int32_t unit,
                                                     std::weak_ptr<const void> owner, fade_time_t time,
                                                     fade_time_t time_after, std::int32_t key, double alpha)
{
  return actor_step(stage, unit, [owner = std::move(owner), time, time_after, key, alpha](actor_t& actor) {
    request_fade(actor, owner, key, true, time, time_after, alpha);
  });
}

std::shared_ptr<actor_callback_t> make_show_callback(command_chains_t& stage, std::int32_t unit,
                                                     std::weak_ptr<const void> owner, fade_time_t time,
                                                     fade_time_t time_after, std::int32_t key)
{
  return actor_step(stage, unit, [owner = std::move(owner), time, time_after, key](actor_t& actor) {
    request_fade(actor, owner, key, false, time, time_after, 1.0);
  });
}

std::shared_ptr<actor_callback_t> make_scale_callback(command_chains_t& stage, std::int32_t unit, float target,
                                                      double time)
{
  return actor_step(stage, unit, [target, time](actor_t& actor) {
    // A positive time hands the change over to the animated path. Otherwise the factor is set in
    // this step, and apply_scale is skipped when the target is already in force.
    if (time > 0.0) {
      actor.scale(target, time);
      return;
    }
    if (actor.animated_scale == target) return;
    actor.animated_scale = target;
    actor.apply_scale();
  });
}

std::shared_ptr<actor_callback_t> make_motion_callback(command_chains_t& stage, std::int32_t unit, std::int32_t motion,
                                                       std::weak_ptr<const void> owner, double min_length,
                                                       std::shared_ptr<const void> follow_up)
{
  return actor_step(stage, unit,
                    [motion, owner = std::move(owner), min_length, follow_up = std::move(follow_up)](actor_t& actor) {
                      // Without its owner the motion is not started, and the follow-up of the
                      // motion now playing is not dropped either. make_motion_play_callback has no
                      // such test and plays whenever it runs.
                      if (owner.expired()) return;
                      play_motion(actor, motion_name_table(motion), min_length, follow_up);
                    });
}

std::shared_ptr<actor_callback_t> make_motion_play_callback(command_chains_t& stage, std::int32_t unit,
                                                            const motion_entry_t& entry, double min_length,
                                                            std::shared_ptr<const void> follow_up)
{
  return actor_step(stage, unit, [entry, min_length, follow_up = std::move(follow_up)](actor_t& actor) {
    play_motion(actor, entry, min_length, follow_up);
  });
}

std::shared_ptr<actor_callback_t> make_begin_hug_callback(command_chains_t& stage, std::int32_t unit,
                                                          std::int32_t partner, bool at_once)
{
  implement_t* impl = stage.impl;
  return actor_step(stage, unit, [impl, partner, at_once](actor_t& actor) {
    // The unit is the one held and the partner the one holding. The partner is looked up only now,
    // so one added after the chain was built is found, and one erased since makes the step do
    // nothing.
    if (const std::shared_ptr<actor_t> carrier = impl->find_actor(partner)) actor.hug_by(*carrier, at_once);
  });
}

std::shared_ptr<actor_callback_t> make_force_hug_callback(command_chains_t& stage, std::int32_t unit,
                                                          std::int32_t partner)
{
  implement_t* impl = stage.impl;
  return actor_step(stage, unit, [impl, partner](actor_t& actor) {
    if (const std::shared_ptr<actor_t> carrier = impl->find_actor(partner)) actor.hug_with(*carrier);
  });
}

std::shared_ptr<actor_callback_t> make_conditions_callback(command_chains_t& stage, std::int32_t unit,
                                                           std::vector<std::int32_t> icons,
                                                           std::vector<aura_spec_t> aura_list)
{
  return actor_step(stage, unit, [icons = std::move(icons), aura_list = std::move(aura_list)](actor_t& actor) {
    actor.set_conditions(icons, aura_list);
  });
}

std::shared_ptr<actor_callback_t> make_manpu_aura_callback(command_chains_t& stage, std::int32_t unit,
                                                           const emotion_mark_t& mark)
{
  return actor_step(stage, unit, [mark](actor_t& actor) {
    // The new form starts from the actor's present opacity, or fully opaque when it has no alpha
    // factor.
    const float opacity = actor.alpha_factor ? float(*actor.alpha_factor) : 1.0f;
    // The two factors multiply: a large scale of 1.5 with a small scale of 0.5 gives 0.75. The
    // mark's large_aura is not applied here, since an aura command of its own switches it.
    actor.change_form(mark.shape, mark.large_scale * mark.small_scale, opacity, mark.marker);
  });
}

std::shared_ptr<actor_callback_t> make_aura_callback(command_chains_t& stage, std::int32_t unit, aura_spec_t spec,
                                                     bool on)
{
  // Read from the chains when the callback is built; if it was null then, the step does nothing.
  core::core_t* core = stage.core;
  return actor_step(stage, unit, [core, spec, on](actor_t& actor) {
    if (core) actor.set_aura(*core, spec, on);
  });
}

std::shared_ptr<actor_callback_t> make_bogey_callback(command_chains_t& stage, std::int32_t unit,
                                                      std::weak_ptr<const void> owner, std::uint32_t flags)
{
  return actor_step(stage, unit,
                    [owner = std::move(owner), flags](actor_t& actor) { actor.hold_bogeys(owner, flags); });
}

std::shared_ptr<actor_callback_t> make_alpha_callback(command_chains_t& stage, std::int32_t unit, double to,
                                                      double total, double fade_in, double fade_out)
{
  return actor_step(stage, unit,
                    [to, total, fade_in, fade_out](actor_t& actor) { actor.time_alpha(to, total, fade_in, fade_out); });
}

// The callback shares ownership of the token, which therefore lives at least as long as the
// callback, whether or not the step has run.
std::shared_ptr<actor_callback_t> hold(command_chains_t& stage, std::int32_t unit, std::shared_ptr<const void> token)
{
  return actor_step(stage, unit, [token = std::move(token)](actor_t& actor) { actor.keep.push_back(token); });
}

// Unlike hold, this does not prolong the token's life: the callback and the actor's list both
// refer to it weakly, and a token that expired before the step runs is not added.
std::shared_ptr<actor_callback_t> make_hold_weak_callback(command_chains_t& stage, std::int32_t unit,
                                                          std::weak_ptr<const void> token)
{
  return actor_step(stage, unit, [token = std::move(token)](actor_t& actor) {
    if (token.expired()) return;
    actor.is_moving();
    actor.moving.push_back(token);
  });
}

std::shared_ptr<actor_callback_t> make_marker_hold_callback(command_chains_t& stage, std::int32_t unit,
                                                            std::weak_ptr<const void> owner)
{
  return actor_step(stage, unit, [owner = std::move(owner)](actor_t& actor) {
    if (!owner.expired()) actor.hold_marker(owner);
  });
}

std::shared_ptr<actor_callback_t> make_end_hug_callback(command_chains_t& stage, std::int32_t unit)
{
  return actor_step(stage, unit, [](actor_t& actor) { actor.end_carrying_hug(); });
}

std::shared_ptr<actor_callback_t> footer_text(command_chains_t& stage, std::int32_t unit, std::u16string text)
{
  return actor_step(stage, unit, [text = std::move(text)](actor_t& actor) { actor.set_footer_text(text); });
}

std::shared_ptr<actor_callback_t> footer_hp(command_chains_t& stage, std::int32_t unit, double hp, double maximum,
                                            std::int32_t style)
{
  return actor_step(stage, unit, [hp, maximum, style](actor_t& actor) { actor.set_footer_hp(style, hp, maximum); });
}

std::shared_ptr<actor_block_callback_t> make_pair_callback(command_chains_t& stage, std::vector<std::int32_t> units)
{
  return std::make_shared<actor_block_callback_t>(stage.impl, std::move(units),
                                                  [](const std::vector<std::shared_ptr<actor_t>>& actors) {
                                                    // The first unit is the hub: units 4, 7 and 9
                                                    // connect 4 with 7 and 4 with 9, but not 7 with 9. A
                                                    // missing first actor cancels the whole step, while
                                                    // a missing later one is skipped.
                                                    if (actors.size() < 2 || !actors.front()) return;
                                                    for (std::size_t i = 1; i < actors.size(); ++i)
                                                      if (actors[i]) actors.front()->connect_bogey(*actors[i]);
                                                  });
}

std::shared_ptr<callback_t> make_marker_set_callback(command_chains_t& stage, std::set<std::int32_t> units)
{
  return stage_step(stage, [units = std::move(units)](implement_t& impl) {
    for (const auto& [unit, actor] : impl.actors) {
      if (!actor) continue;
      // The set replaces the previous choice: with {3, 5}, actor 4 loses its mark if it had one,
      // and an empty set clears them all. The update follows directly so that each marker is
      // worked out from the new value.
      actor->marker.watched = units.contains(unit);
      actor->marker.update(impl);
    }
  });
}

std::shared_ptr<callback_t> make_marker_blind_callback(command_chains_t& stage, bool blind)
{
  // Sets the flag alone; this step updates no marker.
  return stage_step(stage, [blind](implement_t&) { marker_blind() = blind; });
}

std::shared_ptr<callback_t> make_marker_refresh_callback(command_chains_t& stage, bool reveal)
{
  return stage_step(stage, [reveal](implement_t& impl) {
    // All markers are updated before the refresher is called, so it finds none still in its
    // earlier state.
    for (const auto& [unit, actor] : impl.actors)
      if (actor) actor->marker.update(impl);
    marker_refresher()->refresh_markers(impl, reveal);
  });
}

std::shared_ptr<callback_t> erase_actor(command_chains_t& stage, std::int32_t unit)
{
  implement_t* impl = stage.impl;
  // Bound to the stage rather than to an actor, because erasing has work to do even when the unit
  // has no actor: the look-up cache is cleared and the cockpit is told of the removal.
  return std::make_shared<callback_t>(impl, [impl, unit] { impl->erase_actor(unit); });
}

}  // namespace tobiro::Interface
