// The warp: a unit vanishes from one cell and shows on another at once. A
// ghost of its figure shrinks away at the old place in 0.2 s while the
// figure grows back at the new place in 0.2 s. While a command holds the
// executor of a unit action's warp record, the actor stands at the end of
// the route; when the executor goes, the actor warps back to its start.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/logic/actions/warp_record.h"
#include "platform/d3dx9_math.h"

namespace tobiro::puppet {
class puppet_t;
}

namespace tobiro::Interface {

struct actor_t;

class warp_executor_t {
 public:
  class scale_down_t;
  class scale_up_t;

  warp_executor_t(const std::shared_ptr<warp_executor_t>& self, actor_t& actor,
                  std::shared_ptr<const relocation_t> route, bool returns);
  virtual ~warp_executor_t();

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

// The warp's executor for the actor, shared while one lives; empty for
// another unit's actor.
std::shared_ptr<warp_executor_t> executor_for(warp_t& warp, actor_t& actor);

}  // namespace tobiro::Interface
