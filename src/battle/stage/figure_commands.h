// The commands that bring an actor onto the stage and take it off, fade,
// light and place its figure, turn and scale it. Each is inert until a
// driver starts it, and then acts on the actor its unit has at that moment
// (nothing without one). Missing cells are INT_MIN, missing numbers NaN.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/stage/fade_time.h"
#include "dungeon/grid.h"

namespace tobiro::driver {
class node_t;
}

namespace tobiro::Interface {

class implement_t;
class command_chains_t;
struct actor_init_t;

class figure_commands_t {
 public:
  figure_commands_t(implement_t& impl, command_chains_t& chains);
  figure_commands_t(const figure_commands_t&) = delete;
  figure_commands_t& operator=(const figure_commands_t&) = delete;

  std::shared_ptr<driver::node_t> add_actor(std::shared_ptr<actor_init_t> init);
  std::shared_ptr<driver::node_t> erase_actor(std::int32_t unit);
  // Fades the figure out over 0.5 s (or hides it at once), then erases the
  // actor.
  std::shared_ptr<driver::node_t> dead(std::int32_t unit, bool at_once);
  std::shared_ptr<driver::node_t> fade(std::int32_t unit, std::weak_ptr<const void> owner, fade_time_t time,
                                       fade_time_t time_after, std::int32_t key, double target);
  std::shared_ptr<driver::node_t> show(std::int32_t unit, std::weak_ptr<const void> owner, fade_time_t time,
                                       fade_time_t time_after, std::int32_t key);
  // Keeps the figure faded out (a held fade toward opacity 0 of the given
  // key) while the owner lives.
  std::shared_ptr<driver::node_t> fade_while(std::int32_t unit, std::weak_ptr<const void> owner, fade_time_t time,
                                             fade_time_t time_after, std::uint8_t key);
  std::shared_ptr<driver::node_t> ignite(std::int32_t unit, bool on, bool at_once);
  std::shared_ptr<driver::node_t> time_alpha(std::int32_t unit, double target, double total, double fade_in,
                                             double fade_out);
  // A puff of smoke of the size where the actor stands.
  std::shared_ptr<driver::node_t> vanish_smoke(std::int32_t unit, std::int32_t size);

  std::shared_ptr<driver::node_t> place(std::int32_t unit, horizontal_t<int> cell);
  std::shared_ptr<driver::node_t> place_at_height(std::int32_t unit, horizontal_t<int> cell, float height);
  std::shared_ptr<driver::node_t> place_at_point(std::int32_t unit, float_pair point, float height);
  std::shared_ptr<driver::node_t> set_height(std::int32_t unit, float height);
  // Directions 0..7 clockwise from north; 8 and above only lean.
  std::shared_ptr<driver::node_t> turn(std::int32_t unit, std::uint32_t direction, bool lean, bool at_once);
  std::shared_ptr<driver::node_t> turn_to(std::int32_t unit, bool lean, bool at_once, float heading);
  std::shared_ptr<driver::node_t> scale(std::int32_t unit, float scale, double time);
  std::shared_ptr<driver::node_t> put_puppet_at(std::int32_t unit, bool behind, float_pair point);
  // Counting from the start count in ascending unit order: the actor that
  // makes it 1 stands behind the point, the one that makes it 2 on it.
  std::shared_ptr<driver::node_t> put_puppets_at(std::vector<std::int32_t> units, std::int32_t start_count,
                                                 float_pair point);

 private:
  implement_t* impl;
  command_chains_t* chains;
};

}  // namespace tobiro::Interface
