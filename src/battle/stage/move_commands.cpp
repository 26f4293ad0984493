// The lasting moves: each command is made with its values and starts its
// work on the unit's actor when a driver starts it.
#include "battle/stage/move_commands.h"

#include <algorithm>

#include "battle/stage/actor_commands.h"
#include "battle/stage/command_chains.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/keep_alive.h"
#include "battle/stage/movement.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "battle/stage/stage_math.h"
#include "battle/stage/warp.h"
#include "dungeon/grid.h"
#include "puppet/implement.h"
#include "puppet/puppet.h"
#include "runtime/driver.h"

namespace tobiro::Interface {

// Keeps bare pointers to both arguments, and the callbacks made by swap, swap_pair and warp
// capture this object. The implement, the chains and this object must therefore outlive the
// commands handed out here.
move_commands_t::move_commands_t(implement_t& impl_, command_chains_t& chains_) : impl(&impl_), chains(&chains_) {}

// A time that is negative or not a number becomes zero in fly_t, and the actor then reaches the
// cell on its first pass.
std::shared_ptr<driver::node_t> move_commands_t::fly(std::int32_t unit, horizontal_t<int> cell, double time)
{
  return std::make_shared<fly_t>(impl, unit, cell, time);
}

// The time is spent per 5 world units of the real distance, measured when the move starts. With
// 0.2 and 10 units to go, the run takes 0.4 seconds.
std::shared_ptr<driver::node_t> move_commands_t::run(std::int32_t unit, horizontal_t<int> cell, double time_per_cell)
{
  return std::make_shared<run_t>(impl, unit, cell, time_per_cell);
}

// The owner is watched through a weak pointer and not kept alive; once it has gone, no further
// afterimages are made.
std::shared_ptr<driver::node_t> move_commands_t::blur(std::int32_t unit, std::weak_ptr<const void> owner)
{
  return std::make_shared<blur_t>(impl, unit, std::move(owner));
}

// The span is the share of the arc covered within the duration: 1 rises and comes back to height
// 0, while 0.5 ends at the top.
std::shared_ptr<driver::node_t> move_commands_t::toss(std::int32_t unit, float height, double duration, double span)
{
  return std::make_shared<toss_t>(impl, unit, height, duration, span);
}

// The scale follows the unit's height while the owner lives and returns to 1 afterwards. The
// target scale is met at the reference height, whose square root is taken, so it must not be
// negative.
std::shared_ptr<driver::node_t> move_commands_t::hiscale(std::int32_t unit, std::weak_ptr<const void> owner,
                                                         float reference_height, float target_scale)
{
  return std::make_shared<hiscale_t>(impl, unit, std::move(owner), reference_height, target_scale);
}

// The speed multiplies the passing time: at 1 the launch takes about 0.155 seconds, at 2 about
// half of that.
std::shared_ptr<driver::node_t> move_commands_t::launch(std::int32_t unit, double speed)
{
  return std::make_shared<launch_t>(impl, unit, speed);
}

std::shared_ptr<driver::node_t> move_commands_t::subside(std::int32_t unit, double speed)
{
  return std::make_shared<subside_t>(impl, unit, speed);
}

std::shared_ptr<driver::node_t> move_commands_t::drop(std::int32_t unit, double speed)
{
  return std::make_shared<drop_t>(impl, unit, speed);
}

// The heading worked out here is taken on at landing; during the hop the figure faces away from
// the point.
std::shared_ptr<driver::node_t> move_commands_t::stepback(std::int32_t unit, float_pair point, std::uint32_t direction,
                                                          float hop_height, double time)
{
  return std::make_shared<stepback_t>(impl, unit, point, direction_heading(std::int32_t(direction)), hop_height, time);
}

// The origin is a grid point and the direction an angle in radians, unlike the 0..7 index of the
// cell overloads. A target marked present overrides both direction and distance.
std::shared_ptr<driver::node_t> move_commands_t::step(std::int32_t unit, float_pair origin, float direction,
                                                      step_t::return_point_t back_to, step_t::heights_t heights,
                                                      step_t::times_t times, float distance,
                                                      std::shared_ptr<warp_t> warp, step_t::target_t target,
                                                      double stay)
{
  return std::make_shared<step_t>(impl, unit, origin, direction, back_to, heights, times, distance, std::move(warp),
                                  target, stay);
}

// The distance is in cells and grows by 1.414 for the odd, diagonal directions, so a distance of 1
// reaches the neighbouring cell on both axes.
std::shared_ptr<driver::node_t> move_commands_t::step(std::int32_t unit, horizontal_t<int> cell,
                                                      std::uint32_t direction, step_t::return_point_t back_to,
                                                      step_t::heights_t heights, step_t::times_t times, float distance,
                                                      std::shared_ptr<warp_t> warp, double stay)
{
  return std::make_shared<step_t>(impl, unit, cell, direction, back_to, heights, times, distance, std::move(warp),
                                  step_t::target_t{}, stay);
}

// The 1.0f only fills the distance parameter: with the target marked present, step_t does not use
// it.
std::shared_ptr<driver::node_t> move_commands_t::step(std::int32_t unit, horizontal_t<int> cell,
                                                      std::uint32_t direction, step_t::return_point_t back_to,
                                                      step_t::heights_t heights, step_t::times_t times,
                                                      float_pair target, std::shared_ptr<warp_t> warp, double stay)
{
  return std::make_shared<step_t>(impl, unit, cell, direction, back_to, heights, times, 1.0f, std::move(warp),
                                  step_t::target_t{target, true}, stay);
}

std::shared_ptr<driver::node_t> move_commands_t::step(std::int32_t unit, horizontal_t<int> cell,
                                                      std::uint32_t direction, step_t::heights_t heights,
                                                      step_t::times_t times, float distance,
                                                      std::shared_ptr<warp_t> warp, double stay)
{
  return step(unit, cell, direction, step_t::return_point_t{}, heights, times, distance, std::move(warp), stay);
}

std::shared_ptr<driver::node_t> move_commands_t::step(std::int32_t unit, horizontal_t<int> cell,
                                                      std::uint32_t direction, step_t::heights_t heights,
                                                      step_t::times_t times, float_pair target,
                                                      std::shared_ptr<warp_t> warp, double stay)
{
  return step(unit, cell, direction, step_t::return_point_t{}, heights, times, target, std::move(warp), stay);
}

// A final direction of -1 keeps the heading. A hop height above 0 turns the slide into a hop, and
// the dust from a trail into one puff at each end.
std::shared_ptr<driver::node_t> move_commands_t::move2(std::int32_t unit, horizontal_t<int> cell,
                                                       std::int32_t final_direction, double duration, bool dust,
                                                       float hop_height)
{
  return std::make_shared<move2_t>(impl, unit, cell, final_direction, duration, dust, hop_height);
}

// The three times are lengths of the legs, not moments; recipro_t adds them up.
std::shared_ptr<driver::node_t> move_commands_t::recipro(std::int32_t unit, horizontal_t<int> back_cell,
                                                         float_pair mid_point, double go, double stay, double back_time)
{
  return std::make_shared<recipro_t>(impl, unit, back_cell, mid_point, go, stay, back_time);
}

// The target unit is looked up right here, when the command is made, while the moving unit is
// looked up when it starts. A target that does not exist yet is not searched for again.
std::shared_ptr<driver::node_t> move_commands_t::dynamic(std::int32_t unit, std::int32_t target_unit,
                                                         std::int32_t point_index, float arc_height, double duration)
{
  return std::make_shared<dynamic_t>(impl, unit, target_unit, point_index, arc_height, duration);
}

namespace {

// Where the figure stands, as a point of the current grid.
float_pair figure_grid_point(const actor_t& actor)
{
  if (!actor.puppet) return {nan_point_value, nan_point_value};
  // Reads the figure's place and not the actor's: swaps move the figure alone, so the two can
  // differ.
  const D3DXVECTOR3& at = actor.puppet->raw->position;
  return {world_to_grid_coord(at.x, std::int32_t(stratum::current_floor_width()), false),
          world_to_grid_coord(at.z, std::int32_t(stratum::current_floor_height()), true)};
}

// Serves as the centre of a swap's half circle, which makes the figure start exactly at the first
// point: from (2, 3) to (4, 3) it turns around (3, 3).
float_pair halfway(float_pair from, float_pair to)
{
  return {from.x + (to.x - from.x) * 0.5f, from.y + (to.y - from.y) * 0.5f};
}

}  // namespace

std::shared_ptr<driver::node_t> move_commands_t::swap(std::int32_t unit, bool fade_in, float_pair end_point,
                                                      std::weak_ptr<const void> owner, double time)
{
  // The swap is built when this command runs, not when it is made. It gets the unit number and
  // finds the actor itself, once the owner has gone. The owner is copied because the callback is
  // not mutable.
  return on_actor(impl, unit, [this, unit, fade_in, end_point, owner = std::move(owner), time](actor_t&) {
    chains->driver()->push(std::make_shared<swap_t>(impl, unit, fade_in, end_point, owner, time));
  });
}

std::shared_ptr<driver::node_t> move_commands_t::swap_pair(std::int32_t a, std::int32_t b, float_pair point,
                                                           std::weak_ptr<const void> owner, double time)
{
  // Fixes the roles whatever the order of the arguments: for 7 and 3 the list is {3, 7}, so the
  // first actor is unit 3.
  std::vector<std::int32_t> units{std::min(a, b), std::max(a, b)};
  // A unit paired with itself leaves one entry, and the size check in the callback then makes the
  // command do nothing.
  if (a == b) units.pop_back();
  return std::make_shared<actor_block_callback_t>(
      impl, std::move(units),
      [this, point, owner = std::move(owner), time](const std::vector<std::shared_ptr<actor_t>>& actors) {
        if (actors.size() != 2 || !actors[0] || !actors[1]) return;
        // Both places are read before either swap is pushed, since the second swap needs the place
        // the lower unit is leaving.
        const float_pair pa = figure_grid_point(*actors[0]);
        const float_pair pb = figure_grid_point(*actors[1]);
        chains->driver()->push(std::make_shared<swap_t>(impl, *actors[0], halfway(pa, point), point, owner, time));
        chains->driver()->push(std::make_shared<swap_t>(impl, *actors[1], halfway(pa, pb), pa, owner, time));
      });
}

std::shared_ptr<driver::node_t> move_commands_t::warp(std::int32_t unit, std::shared_ptr<warp_t> warp,
                                                      std::shared_ptr<const void> watched)
{
  if (!warp) return make_dummy_command();
  return on_actor(impl, unit, [this, warp = std::move(warp), watched = std::move(watched)](actor_t& actor) {
    // Without an executor there is nothing to hold the actor in place, so no chain is pushed.
    std::shared_ptr<const void> executor = executor_for(*warp, actor);
    if (!executor) return;
    // The executor goes into the callback queued behind the wait, which keeps it alive until the
    // watched command is done.
    chains->driver()->push(make_wait_watch(impl, watched))->push(chains->callback(std::move(executor)));
  });
}

}  // namespace tobiro::Interface
