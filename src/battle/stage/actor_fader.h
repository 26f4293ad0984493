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
  using request_t = fade_request_t;

  // Takes an opacity factor of 1 on the actor's main puppet and registers
  // with the core's advancers.
  fader_t(const std::shared_ptr<fader_t>& self, actor_t& actor);

  void advance(const inputter::state_t& state) override;

  void push(request_t request);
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
