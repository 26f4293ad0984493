// The actor's fader: several presentation requests may want the figure
// faded at once (a hide while a skill plays, a reveal after a warp). Each
// request lives while its owner does; the one of the lowest key is in
// force, the newest among equal keys. Every frame the fader moves its
// opacity factor toward the target of the request in force, or back to
// opaque when none fades, and leaves the actor once opaque and idle.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "battle/stage/fade_time.h"
#include "battle/stage/stage_actor.h"
#include "runtime/advancer.h"

namespace tobiro::Interface {

class actor_t::fader_t : public advancer::node_t {
 public:
  struct request_t {
    std::weak_ptr<const void> owner;
    std::int32_t key = 0;
    bool fading = false;
    double target = 1.0;
    fade_time_t time;
    fade_time_t time_after;
  };

  // Takes an opacity factor of 1 on the actor's main puppet and registers
  // with the core's advancers.
  fader_t(const std::shared_ptr<fader_t>& self, actor_t& actor);

  void advance(const inputter::state_t& state) override;

  void push(std::weak_ptr<const void> owner, std::int32_t key, bool fading, fade_time_t time, fade_time_t time_after,
            double target);
  // Drops expired requests from the front; true when the request in force
  // fades.
  bool front_active();
  void update(double dt);

  std::weak_ptr<actor_t> actor;
  std::shared_ptr<double> factor;
  std::deque<request_t> queue;
  fade_time_t fallback = false;
};

}  // namespace tobiro::Interface
