// The lasting moves of actors: each lives until its own work ends. Swaps
// and warps push chains of their own into the stage's second driver.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/stage/step_params.h"
#include "dungeon/grid.h"

namespace tobiro::driver {
class node_t;
}

namespace tobiro::Interface {

class implement_t;
class command_chains_t;
struct warp_t;

class move_commands_t {
 public:
  move_commands_t(implement_t& impl, command_chains_t& chains);
  move_commands_t(const move_commands_t&) = delete;
  move_commands_t& operator=(const move_commands_t&) = delete;

  // The unit's figure fades in toward the end point, or out from it.
  std::shared_ptr<driver::node_t> swap(std::int32_t unit, bool fade_in, float_pair end_point,
                                       std::weak_ptr<const void> owner, double time);
  // The lower unit turns half a circle onto the point while the other turns
  // onto the lower one's place.
  std::shared_ptr<driver::node_t> swap_pair(std::int32_t a, std::int32_t b, float_pair point,
                                            std::weak_ptr<const void> owner, double time);
  // The actor stands at the end of the warp's route until the watched
  // command has finished; without a warp, a command with no work.
  std::shared_ptr<driver::node_t> warp(std::int32_t unit, std::shared_ptr<warp_t> warp,
                                       std::shared_ptr<const void> watched);

  std::shared_ptr<driver::node_t> fly(std::int32_t unit, horizontal_t<int> cell, double time);
  std::shared_ptr<driver::node_t> run(std::int32_t unit, horizontal_t<int> cell, double time_per_cell);
  std::shared_ptr<driver::node_t> blur(std::int32_t unit, std::weak_ptr<const void> owner);
  std::shared_ptr<driver::node_t> toss(std::int32_t unit, float height, double duration, double span);
  std::shared_ptr<driver::node_t> hiscale(std::int32_t unit, std::weak_ptr<const void> owner, float reference_height,
                                          float target_scale);
  std::shared_ptr<driver::node_t> launch(std::int32_t unit, double speed);
  std::shared_ptr<driver::node_t> subside(std::int32_t unit, double speed);
  std::shared_ptr<driver::node_t> drop(std::int32_t unit, double speed);
  // Hops back to the point, ending turned the way the direction 0..7 steps.
  std::shared_ptr<driver::node_t> stepback(std::int32_t unit, float_pair point, std::uint32_t direction,
                                           float hop_height, double time);
  std::shared_ptr<driver::node_t> step(std::int32_t unit, float_pair origin, float direction,
                                       step_return_point_t back_to, step_heights_t heights, step_times_t times,
                                       float distance, std::shared_ptr<warp_t> warp, step_target_t target, double stay);
  // From a cell: a step distance, or an explicit target point.
  std::shared_ptr<driver::node_t> step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                       step_return_point_t back_to, step_heights_t heights, step_times_t times,
                                       float distance, std::shared_ptr<warp_t> warp, double stay);
  std::shared_ptr<driver::node_t> step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                       step_return_point_t back_to, step_heights_t heights, step_times_t times,
                                       float_pair target, std::shared_ptr<warp_t> warp, double stay);
  std::shared_ptr<driver::node_t> step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                       step_heights_t heights, step_times_t times, float distance,
                                       std::shared_ptr<warp_t> warp, double stay);
  std::shared_ptr<driver::node_t> step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                       step_heights_t heights, step_times_t times, float_pair target,
                                       std::shared_ptr<warp_t> warp, double stay);
  std::shared_ptr<driver::node_t> move2(std::int32_t unit, horizontal_t<int> cell, std::int32_t final_direction,
                                        double duration, bool dust, float hop_height);
  std::shared_ptr<driver::node_t> recipro(std::int32_t unit, horizontal_t<int> back_cell, float_pair mid_point,
                                          double go, double stay, double back_time);
  std::shared_ptr<driver::node_t> dynamic(std::int32_t unit, std::int32_t target_unit, std::int32_t point_index,
                                          float arc_height, double duration);

 private:
  implement_t* impl;
  command_chains_t* chains;
};

}  // namespace tobiro::Interface
