/*
 * Moves actors and their figures a little on each pass, from the time that has gone by. Most
 * commands here share one path: advance finds the actor and hands the frame's time to pass, which
 * works out a position from the elapsed share, sets it, and calls finish at the end. A start
 * position that is not a number marks a first pass in several of them. Horizontal moves hand
 * unused time to the next one through the actor's carry_time. Swaps and afterimages differ: they
 * have an advance of their own and work on a figure directly.
 */
#include "battle/stage/movement.h"

#include <algorithm>
#include <cmath>

#include "battle/stage/stage_actor.h"
#include "battle/stage/keep_alive.h"
#include "battle/stage/stage_implement.h"
#include "battle/stage/warp.h"
#include "puppet/holder.h"
#include "puppet/locater.h"
#include "puppet/player.h"
#include "puppet/puppet.h"
#include "puppet/smoke_port.h"
#include "runtime/core.h"

namespace tobiro::Interface {

namespace {

// The lower limit for durations that are divided by, so that a zero duration gives a huge ratio,
// cut to 1 or skipped, and not a division by zero.
constexpr double smallest_normal = 2.2250738585072014e-308;
constexpr double epsilon = 2.220446049250313e-16;
// At most a thirtieth of a second is handed from one move to the next, so a long frame does not
// make the next move jump.
constexpr double carry_limit = 0.03333333333333333;

// A time that is not a number counts as no time at all.
double time_or_zero(double t) { return std::isnan(t) ? 0.0 : t; }

// Takes progress from 0 to 1, not seconds, and peaks at h halfway. The hop in stepback_t is built
// over seconds instead, so the two must be asked differently.
arc_t unit_hop(float h) { return arc_through(0.0f, 0.0f, 0.5f, h, 1.0f, 0.0f); }

// Dust is smoke of effect group 2.
void raise_dust(const D3DXVECTOR3& at, float size) { puppet::smoke_port()->smoke_puff(at, size); }

}  // namespace

// The heading is stored in every case; a fixed or hugged actor merely keeps its figure from
// turning along.
void turn_figure(actor_t& actor, float heading)
{
  actor.heading = heading;
  if ((actor.record->flags & actor_flag::fixed_heading) != 0 || actor.is_hugged()) return;
  if (actor.puppet && actor.puppet->raw->holder) actor.puppet->raw->holder->facing = heading + actor.heading_offset;
}

// Time does not count while the state is not live. If the actor has gone the command finishes, so
// that whatever waits for it can go on.
void sustained_move_actor_command_t::advance(const inputter::state_t& state)
{
  if (finished() || !state.live) return;
  const std::shared_ptr<actor_t> found = resolve_actor();
  if (!found) {
    finish();
    return;
  }
  pass(*found, state.dt);
}

// --- horizontal moves ---------------------------------------------------

horizontal_move_t::horizontal_move_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> cell_, double duration_,
                                     double exponent_)
    : sustained_move_actor_command_t(impl_, unit_, true),
      cell(cell_),
      target(cell_world_point(cell_)),
      near_end(std::fabs(time_or_zero(duration_)) * 0.5),
      duration(time_or_zero(duration_)),
      exponent(exponent_)
{
}

// The duration must be settled before near_end is derived from it, and both before the carried
// time is spent, because pass reads them.
void horizontal_move_t::on_actor_start(actor_t& actor)
{
  token = std::make_shared<int>(0);
  actor.is_moving();
  actor.moving.push_back(token);
  // The actor is given its new cell at once, while its position follows over the coming passes.
  actor.set_cell(cell);
  start = actor.position;
  // A negative duration means seconds per 5 world units: -0.2 over 10 units becomes 0.4 seconds.
  // From here on the duration is not negative.
  if (duration < 0.0) {
    const float dx = target.x - start.x, dz = target.z - start.z;
    duration = -duration * double(std::sqrt(dx * dx + dz * dz) / 5.0f);
  }
  // Lies 0.1 seconds before the end, or at half time for short moves: 0.3 for a duration of 0.4,
  // but 0.05 for 0.1. The nextafter bound keeps it below the duration even when that is 0.
  near_end = std::min(std::max(duration - 0.1, duration * 0.5), std::nextafter(duration, -INFINITY));
  // Spends what the previous horizontal move left over, so that chained moves run on without a
  // hitch. The store is cleared first because pass may fill it again if this move ends at once.
  if (actor.carry_time > 0.0) {
    const double carried = std::min(actor.carry_time, carry_limit);
    actor.carry_time = 0.0;
    pass(actor, carried);
    impl->core->step_request = true;
  }
}

void horizontal_move_t::on_actor_end(actor_t*) { token.reset(); }

void horizontal_move_t::pass(actor_t& actor, double dt)
{
  // The pass made with carried time at the start may already have finished the move.
  if (finished()) return;
  elapsed += dt;
  // A duration of 0 counts as complete, which puts the actor on the target in the first pass.
  const double r = duration > 0.0 ? std::min(elapsed / duration, 1.0) : 1.0;
  const double e = std::pow(r, exponent);
  const float x = start.x == target.x ? start.x : float(double(start.x) + double(target.x - start.x) * e);
  const float z = start.z == target.z ? start.z : float(double(start.z) + double(target.z - start.z) * e);
  // The height is taken from the actor as it is now, so a vertical move can run at the same time.
  actor.set_position(D3DXVECTOR3(x, actor.position.y, z));
  // Happens once, since near_end is then out of reach. With a duration of 0.4 and 0.31 elapsed,
  // the booster is asked for 0.09 + 0.2 = 0.29 seconds.
  if (elapsed >= near_end) {
    near_end = INFINITY;
    impl->core->start_booster(std::max(duration - elapsed, 0.0) + 0.2);
  }
  if (elapsed - duration < 0.0) return;
  // Time past the end is kept for the next horizontal move: a duration of 0.2 reached at 0.21
  // leaves 0.01. A larger amount already stored stays.
  actor.carry_time = std::max(elapsed - duration, actor.carry_time);
  finish();
}

// The clamp keeps a negative time from being read as a time per distance.
fly_t::fly_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> cell_, double time)
    : horizontal_move_t(impl_, unit_, cell_, std::max(time_or_zero(time), 0.0), 1.0)
{
}

// The minus sign selects the time per distance in on_actor_start. A time of 0 stays 0 and the run
// arrives on its first pass.
run_t::run_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> cell_, double time_per_cell)
    : animated_horizontal_move_t(impl_, unit_, cell_, -std::max(time_or_zero(time_per_cell), 0.0), 1.0)
{
}

void run_t::on_actor_start(actor_t& actor)
{
  // Has to come first: it turns the negative duration into real seconds, which the choice of
  // animation below uses.
  horizontal_move_t::on_actor_start(actor);
  if (!actor.puppet) return;
  const motion_entry_t& entry = motion_name_table(motion);
  puppet::implement_t& raw = *actor.puppet->raw;
  // An actor flagged for it plays the run as a proper animation, unless its player is explicit.
  // When the animation lasts 10 seconds or more, or does not start, the run becomes a passive
  // motion held by run_hold. Either way the old keeps are cleared after the new motion was set
  // going.
  if ((actor.record->flags & actor_flag::run_animation) != 0 && (!raw.player || !raw.player->is_explicit)) {
    const double t = actor.puppet->anime_end_time(entry.name);
    if (t < 10.0 && actor.puppet->play(entry.name, entry.face, std::min(t, duration)).started) {
      actor.animation_keep.clear();
      return;
    }
  }
  run_hold = actor.puppet->add_passive(entry.name, motion, false, false, entry.face);
  actor.animation_keep.clear();
}

void run_t::on_actor_end(actor_t* actor)
{
  // The run keeps going a moment after the figure arrived.
  if (run_hold) make_unsell(*impl->core, 0.1, run_hold);
  run_hold.reset();
  horizontal_move_t::on_actor_end(actor);
}

// --- vertical moves -----------------------------------------------------

launch_t::launch_t(implement_t* impl_, std::int32_t unit_, double speed_)
    : vertical_move_t(impl_, unit_, true),
      duration(0.1 * (std::sqrt(60.0) / std::sqrt(25.0))),
      speed(std::max(time_or_zero(speed_), epsilon))
{
}

// The speed stretches time, not height: the ratio reaches 1 sooner but the end height is the same.
// on_height is called after the position is set, so it sees the actor already there.
void launch_t::pass(actor_t& actor, double dt)
{
  elapsed += speed * dt;
  const double r = std::min(elapsed / duration, 1.0);
  const double e = std::pow(r, exponent);
  const float height = from_height == to_height ? from_height : float(from_height + (to_height - from_height) * e);
  actor.set_position(D3DXVECTOR3(actor.position.x, height, actor.position.z));
  on_height(actor, height);
  if (elapsed >= duration) finish();
}

// With height 2 and span 1, half time gives u = 1.5 and -8 * 2.25 + 24 * 1.5 - 16 = 2, the top; at
// u = 1 and u = 2 the height is 0.
toss_t::toss_t(implement_t* impl_, std::int32_t unit_, float height, double duration_, double span_)
    : sustained_move_actor_command_t(impl_, unit_, true),
      duration(std::max(time_or_zero(duration_), smallest_normal)),
      span(time_or_zero(span_)),
      // The arc through (0, 0), (0.5, h), (1, 0) over u = x + 1.
      a(-4.0 * double(height)),
      b(12.0 * double(height)),
      c(-8.0 * double(height)),
      shift(1.0)
{
}

void toss_t::pass(actor_t& actor, double dt)
{
  elapsed += dt;
  const double r = std::min(elapsed / duration, 1.0);
  const double u = r * span + shift;
  const auto height = float(a * u * u + b * u + c);
  // The arc gives the height itself and is not added to the actor's own, so a toss starts from
  // height 0 wherever the actor was.
  actor.set_position(D3DXVECTOR3(actor.position.x, height, actor.position.z));
  if (elapsed >= duration) finish();
}

// The speed is kept above 0 because the step in pass is a fraction of it, and the loop there could
// not use up its time with a step of 0.
fall_t::fall_t(implement_t* impl_, std::int32_t unit_, float floor_height_, double speed_)
    : sustained_move_actor_command_t(impl_, unit_, false),
      floor_height(floor_height_),
      speed(std::max(time_or_zero(speed_), epsilon))
{
}

// Falls in fixed steps, 120 per second, and keeps the remainder in pending, so the path does not
// depend on the frame rate. A frame of 1/60 second makes 2 steps at either speed 1 or 2, but at 2
// each step adds twice the velocity.
void fall_t::pass(actor_t& actor, double dt)
{
  const double tick = speed / 120.0;
  pending += speed * dt;
  float y = actor.position.y;
  bool landed = false;
  while (tick <= pending) {
    pending -= tick;
    velocity += tick * gravity;
    // The velocity is a distance per step, so it is subtracted without multiplying by the step's
    // length.
    y = float(double(y) - velocity);
    // Stops exactly on the floor and drops the remaining steps of this frame.
    if (y <= floor_height) {
      y = floor_height;
      landed = true;
      break;
    }
  }
  actor.set_position(D3DXVECTOR3(actor.position.x, y, actor.position.z));
  on_height(actor, y);
  if (landed) finish();
}

void drop_t::on_height(actor_t& actor, float height)
{
  // Acts on the first height at or below 0; ground_hold then blocks a repeat and lasts until
  // on_actor_end.
  if (height > 0.0f || ground_hold || !actor.puppet) return;
  actor.puppet->raw->smooth = nan_point_value;
  ground_hold = actor.puppet->add_height_base(0.0f);
}

void drop_t::on_actor_end(actor_t*) { ground_hold.reset(); }

// --- hops and straight moves ---------------------------------------------

stepback_t::stepback_t(implement_t* impl_, std::int32_t unit_, float_pair point, float final_heading_, float hop_height,
                       double time)
    : sustained_move_actor_command_t(impl_, unit_, true),
      target(grid_world_point(point)),
      final_heading(final_heading_),
      duration(std::max(time_or_zero(time), epsilon)),
      hop(arc_through(0.0f, 0.0f, float(duration / 2.0), hop_height, float(duration), 0.0f))
{
}

void stepback_t::pass(actor_t& actor, double dt)
{
  if (std::isnan(start.x)) {
    elapsed = 0.0;
    start = actor.position;
    // The heading runs from the target to the start, so the figure hops backward with its face to
    // where it came from.
    turn_figure(actor, heading_of(start - target));
  }
  elapsed += dt;
  if (elapsed < duration) {
    D3DXVECTOR3 p = lerp_point(start, target, float(elapsed / duration));
    p.y += hop.at(float(elapsed));
    actor.set_position(p);
    return;
  }
  // Sets the target itself, without the hop, so that no rounding or leftover height remains before
  // the final turn.
  actor.set_position(target);
  turn_figure(actor, final_heading);
  finish();
}

step_t::step_t(implement_t* impl_, std::int32_t unit_, float_pair origin_point, float direction, return_point_t back_to,
               heights_t heights, times_t times, float distance, std::shared_ptr<warp_t> warp, target_t explicit_target,
               double stay)
    : sustained_move_actor_command_t(impl_, unit_, true),
      return_point(back_to),
      origin(grid_world_point(origin_point)),
      go_time(!(times.out > smallest_normal) ? smallest_normal : times.out),
      back_time(std::isnan(times.back) ? 0.1 : std::max(times.back, smallest_normal)),
      stay_time(!(stay > smallest_normal) ? smallest_normal : stay),
      warp_executor(std::move(warp))
{
  float_pair to = explicit_target.point;
  if (!explicit_target.present) {
    // Direction 0 points to smaller y on the grid: from (5, 5) with distance 1 the target is (5,
    // 4).
    const float a = direction - 1.5707964f;
    to = {origin_point.x + float_cos(a) * distance, origin_point.y + float_sin(a) * distance};
  }
  target = grid_world_point(to);
  // A way out that is not a number means no hop. A missing height for the way back becomes three
  // quarters of the way out, 0.3 for 0.4.
  const float out = std::isnan(heights.out) ? 0.0f : std::max(heights.out, 0.0f);
  const float back = std::isnan(heights.back) ? out * 0.75f : std::max(heights.back, 0.0f);
  go_hop = unit_hop(out);
  back_hop = unit_hop(back);
}

namespace {
float_pair cell_as_floats(horizontal_t<int> cell) { return grid_point_to_float(cell); }
// Eighths of a full turn; an index above 7 has no angle and gives not a number.
float direction_angle(std::uint32_t d) { return d < 8u ? float(d) * 6.2831855f * 0.125f : nan_point_value; }
// Direction 1 with distance 1 leads from (5, 5) to (6, 4), since 1.414 at 45 degrees is 1 on both
// axes.
float diagonal_distance(std::uint32_t d, float distance) { return d % 2u == 1u ? distance * 1.4142135f : distance; }
}  // namespace

step_t::step_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> cell, std::uint32_t direction,
               return_point_t back_to, heights_t heights, times_t times, float distance, std::shared_ptr<warp_t> warp,
               target_t explicit_target, double stay)
    : step_t(impl_, unit_, cell_as_floats(cell), direction_angle(direction), back_to, heights, times,
             diagonal_distance(direction, distance), std::move(warp), explicit_target, stay)
{
}

void step_t::pass(actor_t& actor, double dt)
{
  if (std::isnan(start.x)) {
    if (warp_executor) warp_hold = executor_for(*warp_executor, actor);
    // Read after the warp's executor has been made, so that a place given by the warp counts as
    // the start.
    start = actor.position;
    // The target lies halfway in height between the start and the cell. This must come before the
    // return point replaces the origin.
    target.y = start.y + (origin.y - start.y) * 0.5f;
    if (return_point.present) origin = grid_world_point({return_point.x, return_point.y});
    bogey_hold = actor.suspend_bogeys();
  }
  // The stay counts from the first pass and includes the way out: with 0.1 out and a stay of 0.3,
  // the actor rests 0.2 seconds at the target.
  stay_time -= dt;
  if (stay_time > 0.0) {
    if (go_elapsed < go_time) {
      go_elapsed += dt;
      if (go_elapsed < go_time) {
        // The root makes the way out fast at first: after a quarter of the time the actor is
        // halfway and at the top of its hop.
        const auto w = float(std::sqrt(go_elapsed / go_time));
        D3DXVECTOR3 p = lerp_point(start, target, w);
        p.y += go_hop.at(w);
        actor.set_position(p);
      } else {
        actor.set_position(target);
      }
    }
    return;
  }
  back_elapsed += dt;
  if (back_elapsed < back_time) {
    const double r = back_elapsed / back_time;
    const double q = 1.0 - r;
    // Eases in and out, and equals 3r² - 2r³: a ratio of 0.25 gives about 0.156, and 0.5 gives
    // 0.5. The hop uses the plain ratio.
    const double smooth = (1.0 - q * q) * r + r * r * q;
    D3DXVECTOR3 p = lerp_point(target, origin, float(smooth));
    p.y += back_hop.at(float(r));
    actor.set_position(p);
    return;
  }
  actor.set_position(origin);
  end(&actor);
}

void step_t::on_actor_end(actor_t* actor)
{
  // A step whose actor went after its first pass still lets its holds go.
  if (warp_hold || bogey_hold) end(actor);
}

// The actor may be null here. The holds are let go before finish, so if on_actor_end runs
// afterwards it finds them empty and does not come back here. A return direction of -1 leaves the
// heading alone.
void step_t::end(actor_t* actor)
{
  warp_hold.reset();
  if (return_point.present && actor != nullptr && return_point.direction != -1)
    turn_figure(*actor, direction_heading(return_point.direction));
  bogey_hold.reset();
  if (!finished()) finish();
}

move2_t::move2_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> cell, std::int32_t final_direction_,
                 double duration_, bool dust_, float hop_height)
    : sustained_move_actor_command_t(impl_, unit_, true),
      target(cell_world_point(cell)),
      duration(time_or_zero(duration_)),
      hopping(hop_height > 0.0f),
      dust(dust_),
      final_direction(final_direction_)
{
  if (hopping) hop = unit_hop(hop_height);
}

void move2_t::pass(actor_t& actor, double dt)
{
  if (std::isnan(start.x)) {
    start = actor.position;
    if (hopping && dust) raise_dust(start, 6.0f);
  }
  elapsed += dt;
  if (elapsed < duration) {
    const double r = std::max(duration > 0.0 ? elapsed / duration : 1.0, 0.0);
    D3DXVECTOR3 p = lerp_point(start, target, float(r));
    if (hopping) {
      p.y += hop.at(float(r));
    } else if (dust) {
      dust_timer += dt;
      // At most one puff per pass; time beyond 0.025 stays in the timer for later passes. The
      // puffs shrink from 6 toward 1, with 3.5 at a quarter of the way.
      if (dust_timer > 0.025) {
        dust_timer -= 0.025;
        raise_dust(p, float(6.0 - 5.0 * std::sqrt(r)));
      }
    }
    actor.set_position(p);
    return;
  }
  if (hopping && dust) raise_dust(target, 6.0f);
  actor.set_position(target);
  if (final_direction != -1) turn_figure(actor, direction_heading(final_direction));
  finish();
}

// Turns the lengths into moments on one clock: 0.2, 0.5 and 0.3 become 0.2, 0.7 and 1.0.
recipro_t::recipro_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> back_cell, float_pair mid_point,
                     double go, double stay, double back_time)
    : sustained_move_actor_command_t(impl_, unit_, true),
      go_end(time_or_zero(go)),
      mid(grid_world_point(mid_point)),
      stay_end(go_end + time_or_zero(stay)),
      back(cell_world_point(back_cell)),
      back_end(stay_end + time_or_zero(back_time))
{
}

void recipro_t::pass(actor_t& actor, double dt)
{
  if (std::isnan(start.x)) start = actor.position;
  elapsed += dt;
  if (elapsed < go_end) {
    phase = 1;
    actor.set_position(lerp_point(start, mid, float(go_end == 0.0 ? 1.0 : elapsed / go_end)));
  } else if (elapsed < stay_end) {
    // The middle point is set once on entering the stay, so a position given by something else
    // meanwhile is not overwritten. A long frame may skip a phase altogether.
    if (phase != 2) {
      phase = 2;
      actor.set_position(mid);
    }
  } else if (elapsed < back_end) {
    phase = 3;
    const double r = back_end == stay_end ? 1.0 : (elapsed - stay_end) / (back_end - stay_end);
    actor.set_position(lerp_point(mid, back, float(r)));
  } else {
    if (phase != 4) {
      phase = 4;
      actor.set_position(back);
    }
    finish();
  }
}

// --- arcs toward another actor -------------------------------------------

dynamic_t::dynamic_t(implement_t* impl_, std::int32_t unit_, std::int32_t target_unit, std::int32_t point_index,
                     float arc_height_, double duration_)
    : sustained_move_actor_command_t(impl_, unit_, true),
      duration(std::max(time_or_zero(duration_), epsilon)),
      arc_height(arc_height_)
{
  if (std::shared_ptr<actor_t> other = impl_->find_actor(target_unit)) {
    target_actor = other;
    if (other->puppet) target_point = other->puppet->raw->point_locater(point_index);
  }
}

dynamic_t::~dynamic_t() = default;

void dynamic_t::on_actor_start(actor_t& actor)
{
  start = actor.position;
  if (actor.puppet) own_point = actor.puppet->raw->point_locater(0);
  // Prefers the point on the target's figure, then the target actor's position; with neither, the
  // actor arcs over its own place.
  if (target_point && target_point->position())
    target = *target_point->position();
  else if (std::shared_ptr<actor_t> other = target_actor.lock())
    target = other->position;
  else
    target = start;
  if (std::isnan(offset.x)) offset = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  recompute_arc();
}

void dynamic_t::recompute_arc()
{
  const D3DXVECTOR3 end = target + offset;
  // The middle height is measured from the end, not the start: from 0 to 2 with an arc height of
  // 1, the arc passes 3 at half time.
  arc = arc_through(0.0f, start.y, 1.0f, end.y, 0.5f, end.y + arc_height);
}

void dynamic_t::pass(actor_t& actor, double dt)
{
  bool changed = false;
  if (target_point && target_point->position()) {
    const D3DXVECTOR3 p = *target_point->position();
    if (p.x != target.x || p.y != target.y || p.z != target.z) {
      target = p;
      changed = true;
    }
  }
  if (own_point && own_point->position()) {
    // The gap between the actor and its own point is added to the target, so that this point, and
    // not the actor's position, meets it. Both may move during the flight, and the arc is rebuilt
    // when either changes.
    const D3DXVECTOR3 d = actor.position - *own_point->position();
    if (d.x != offset.x || d.y != offset.y || d.z != offset.z) {
      offset = d;
      recompute_arc();
    } else if (changed) {
      recompute_arc();
    }
  } else if (changed) {
    recompute_arc();
  }
  elapsed += dt;
  const D3DXVECTOR3 end = target + offset;
  if (elapsed < duration) {
    const auto r = float(std::min(elapsed / duration, 1.0));
    D3DXVECTOR3 p = lerp_point(start, end, r);
    p.y = arc.at(r);
    actor.set_position(p);
    return;
  }
  actor.set_position(end);
  finish();
}

// --- scale with height ----------------------------------------------------

hiscale_t::hiscale_t(implement_t* impl_, std::int32_t unit_, std::weak_ptr<const void> owner_, float reference_height,
                     float target_scale_)
    : sustained_move_actor_command_t(impl_, unit_, true),
      owner(std::move(owner_)),
      root_height(std::sqrt(reference_height)),
      target_scale(target_scale_)
{
}

void hiscale_t::pass(actor_t& actor, double)
{
  if (!owner.expired()) {
    // With reference height 4 and target scale 1.5, height 1 gives f = 0.5 and a scale of 1.25. A
    // reference of 0 gives the full target scale at any height.
    const float f = root_height == 0.0f ? 1.0f : std::sqrt(actor.position.y) / root_height;
    const float scale = target_scale == 1.0f ? 1.0f : (target_scale - 1.0f) * f + 1.0f;
    if (actor.animated_scale != scale) {
      actor.animated_scale = scale;
      actor.apply_scale();
    }
    return;
  }
  // The owner has gone: the scale is put back to 1 before the command ends, or the actor would
  // keep its last size.
  if (actor.animated_scale != 1.0f) {
    actor.animated_scale = 1.0f;
    actor.apply_scale();
  }
  finish();
}

// --- afterimages --------------------------------------------------------

blur_t::blur_t(implement_t* impl_, std::int32_t unit_, std::weak_ptr<const void> owner_)
    : sustained_move_actor_command_t(impl_, unit_, false), owner(std::move(owner_))
{
}

void blur_t::pass(actor_t& actor, double dt)
{
  countdown -= dt;
  if (countdown > 0.0) return;
  // Checked when an image is due, so the command can outlast its owner by up to one interval.
  if (owner.expired()) {
    finish();
    return;
  }
  // Adding to the countdown, not resetting it, makes up for a late frame with a shorter next wait.
  countdown += interval;
  std::shared_ptr<puppet::puppet_t> clone = actor.puppet ? actor.puppet->clone() : nullptr;
  if (!clone) {
    finish();
    return;
  }
  auto image = std::make_shared<fadeout_t>(std::move(clone));
  // The core advances and owns the image, so it fades to its end even after this command has
  // finished.
  impl->core->advancers.add(image);
  suicider::own(impl->core->owned, image);
}

blur_t::fadeout_t::fadeout_t(std::shared_ptr<puppet::puppet_t> figure_) : figure(std::move(figure_))
{
  opacity = figure->add_alpha(1.0);
  tint = figure->add_color(D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f});
  apply(0.0);
}

// Over the fade the opacity falls from 0.75 to 0 while red and green fall from 128 to 48 and blue
// stays full; halfway that is 0.375 and 88.
void blur_t::fadeout_t::apply(double r)
{
  *opacity = 0.75 - 0.75 * r;
  const auto c = int(std::min(std::max(128.0 - 80.0 * r, 48.0), 128.0));
  *tint = D3DCOLORVALUE{float(c) / 255.0f, float(c) / 255.0f, 1.0f, 1.0f};
}

void blur_t::fadeout_t::advance(const inputter::state_t& state)
{
  if (!state.live || !opacity) return;
  elapsed += state.dt;
  apply(std::min(elapsed / duration, 1.0));
  if (elapsed < duration) return;
  // The handles are released before suicide, which comes last because the object may not outlive
  // it. An empty opacity also stops a further advance.
  opacity.reset();
  tint.reset();
  suicide();
}

// --- swaps --------------------------------------------------------------

swap_t::swap_t(implement_t* impl_, actor_t& actor_, float_pair centre_, float_pair end_point_,
               std::weak_ptr<const void> blocker_, double time)
    : sustained_command_t(impl_),
      blocker(std::move(blocker_)),
      actor(actor_.weak_from_this()),
      unit(actor_.unit),
      end_point(end_point_),
      centre(centre_),
      duration(std::max(time_or_zero(time), smallest_normal)),
      needs_actor(false)
{
  // This form has its actor already and takes no opacity handle, so the figure turns without
  // fading.
  set_turn(true);
}

// The centre lies 0.2 below the end point in y, which gives a small half circle: for (3, 4) a fade
// in runs from (3, 3.6) to (3, 4).
swap_t::swap_t(implement_t* impl_, std::int32_t unit_, bool fade_in, float_pair end_point_,
               std::weak_ptr<const void> blocker_, double time)
    : sustained_command_t(impl_),
      blocker(std::move(blocker_)),
      unit(unit_),
      end_point(end_point_),
      centre{end_point_.x, end_point_.y - 0.2f},
      duration(std::max(time_or_zero(time), smallest_normal))
{
  set_turn(fade_in);
}

void swap_t::set_turn(bool forward)
{
  order = 1;
  const float dx = end_point.x - centre.x, dy = end_point.y - centre.y;
  radius = std::sqrt(dx * dx + dy * dy);
  const float pi = 3.1415927f;
  // The angle of the end point as seen from the centre. A forward turn arrives there from the
  // opposite side; the other one leaves from there.
  const float a = wrap_to_period(std::atan2(dy, dx) + pi, 2.0f * pi) - pi;
  if (forward) {
    from_angle = a + pi;
    to_angle = a;
    from_opacity = 0.0;
    to_opacity = 1.0;
  } else {
    from_angle = a;
    to_angle = a - pi;
    from_opacity = 1.0;
    to_opacity = 0.0;
  }
  angle = from_angle;
}

void swap_t::advance(const inputter::state_t& state)
{
  if (finished()) return;
  // Unlike the owners above, a living blocker holds the swap back, and its time starts when the
  // blocker has gone.
  if (!blocker.expired()) return;
  if (needs_actor) {
    const std::shared_ptr<actor_t> found = impl->find_actor(unit);
    // An actor that is not there yet is waited for; the swap does not finish.
    if (!found) return;
    actor = found;
    needs_actor = false;
    if (found->puppet) {
      // The first opacity is set before time counts, so a figure fading in is not seen at full
      // strength for a frame.
      opacity = found->puppet->add_alpha(1.0);
      *opacity = from_opacity;
    }
  }
  if (!state.live) return;
  elapsed += state.dt;
  const std::shared_ptr<actor_t> bound = actor.lock();
  if (elapsed < duration) {
    const double r = elapsed / duration;
    if (opacity) *opacity = from_opacity == to_opacity ? from_opacity : from_opacity + (to_opacity - from_opacity) * r;
    if (bound && bound->puppet) {
      angle = from_angle + (to_angle - from_angle) * float(r);
      const float_pair p{centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius};
      // Moves the figure alone; the actor's own position stays as it was.
      bound->puppet->raw->position = grid_world_point(p);
    }
    return;
  }
  if (bound && bound->puppet) bound->puppet->raw->position = grid_world_point(end_point);
  finish();
}

}  // namespace tobiro::Interface
