/*
 * Passes keyed effects on to the actor as looped motions, through one stateless object that all
 * callers share.
 */
#include "battle/hud/actor_keyed_effects.h"

#include "battle/stage/stage_actor.h"

namespace tobiro::Interface {

namespace {

class looped_motion_effects_t final : public keyed_effects_t {
 public:
  void set(actor_t& actor, std::int32_t key, bool on, bool restart) override { actor.loop_motion(key, on, restart); }
};

}  // namespace

keyed_effects_t& actor_keyed_effects()
{
  // Built on the first call.
  static looped_motion_effects_t effects;
  return effects;
}

}  // namespace tobiro::Interface
