// The warp: a unit vanishes from one cell and shows on another at once. A
// ghost of its figure shrinks away at the old place in 0.2 s while the
// figure grows back at the new place in 0.2 s. While a command holds the
// executor of a unit action's warp record, the actor stands at the end of
// the route; when the executor goes, the actor warps back to its start.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <variant>

#include "dungeon/grid.h"
#include "foundation/service_slot.h"
#include "platform/d3dx9_math.h"

namespace tobiro::puppet {
class puppet_t;
}

namespace tobiro::Interface {

struct actor_t;

// Where a unit action moves its unit: cells of INT_MIN are none.
struct relocation_t {
  horizontal_t<int> start_cell{INT_MIN, INT_MIN};
  std::int32_t start_direction = 0;
  horizontal_t<int> end_cell{INT_MIN, INT_MIN};
  std::int32_t end_direction = 0;
};

// A fade time: at once (true), a duration in seconds, or deferring to the
// next source (false or none).
using fade_time_t = std::variant<std::monostate, bool, double>;

// The actor's fader as the warp asks it: whether a fading request is in
// force, and a new request. Without faders no actor fades.
class actor_fader_link_t {
 public:
  virtual ~actor_fader_link_t() = default;
  virtual bool is_fading(actor_t& actor) = 0;
  virtual void fade_request(actor_t& actor, std::weak_ptr<const void> owner, std::int32_t key, bool fading,
                            fade_time_t time, fade_time_t time_after, double target) = 0;
};

class null_actor_fader_link_t : public actor_fader_link_t {
 public:
  bool is_fading(actor_t&) override { return false; }
  void fade_request(actor_t&, std::weak_ptr<const void>, std::int32_t, bool, fade_time_t, fade_time_t, double) override
  {
  }
};

service_slot<actor_fader_link_t>& actor_fader_link();

struct warp_t {
  class executor_t;

  // The executor for the actor, shared while one lives; empty for another
  // unit's actor.
  std::shared_ptr<executor_t> executor(actor_t& actor);

  std::int32_t value = 0;
  std::int32_t unit = 0;
  std::shared_ptr<const relocation_t> route;
  std::weak_ptr<executor_t> made;
  bool returns = true;
};

class warp_t::executor_t {
 public:
  class scale_down_t;
  class scale_up_t;

  executor_t(const std::shared_ptr<executor_t>& self, actor_t& actor, std::shared_ptr<const relocation_t> route,
             bool returns);
  virtual ~executor_t();

  // Moves the actor to the point facing the direction, leaving a shrinking
  // ghost; returns the ghost (empty when it could not be built).
  std::shared_ptr<puppet::puppet_t> depart(actor_t& actor, const D3DXVECTOR3& point, std::int32_t direction,
                                           float height_add);

  std::weak_ptr<actor_t> actor;
  std::shared_ptr<const relocation_t> route;
  std::weak_ptr<scale_up_t> scale_up;
  std::shared_ptr<double> ghost_alpha;
  bool returns;
  // Expires when the stage goes: no chain is pushed into a dying stage.
  std::weak_ptr<const void> stage_alive;
};

}  // namespace tobiro::Interface
