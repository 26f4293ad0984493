/*
 * Builds a callback that, when run on a unit's actor, stores an object in the actor's keep list
 * and starts a watcher for the token. The watcher is advanced by the stage's core and ends the
 * arrangement once the token has expired.
 */
#include "battle/stage/actor_attach.h"

#include <algorithm>

#include "battle/stage/actor_commands.h"
#include "battle/stage/command_chains.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "runtime/advancer.h"
#include "runtime/core.h"
#include "runtime/suicider.h"

namespace tobiro::Interface {

namespace {

// Takes the object out of the actor's keep list on the first frame after
// the token is gone, then removes itself; an actor that went first took
// the object with it.
class attachment_watch_t : public advancer::node_t, public suicider::node_t {
 public:
  attachment_watch_t(std::weak_ptr<actor_t> actor_, std::weak_ptr<const void> object_, std::weak_ptr<const void> token_)
      : actor(std::move(actor_)), object(std::move(object_)), token(std::move(token_))
  {
  }

  void advance(const inputter::state_t&) override
  {
    if (!token.expired()) return;
    if (const auto owner = actor.lock()) {
      const auto held = object.lock();
      std::erase(owner->keep, held);
    }
    suicide();
  }

  // All three pointers are weak so that the watcher prolongs no lifetime; a strong token here
  // would never expire.
  std::weak_ptr<actor_t> actor;
  std::weak_ptr<const void> object;
  std::weak_ptr<const void> token;
};

}  // namespace

std::shared_ptr<actor_callback_t> make_attach_callback(command_chains_t& stage, std::int32_t unit,
                                                       std::shared_ptr<const void> object,
                                                       std::weak_ptr<const void> token)
{
  // The callback owns the object until it is destroyed, but holds the token only weakly.
  return std::make_shared<actor_callback_t>(
      stage.impl, unit, [impl = stage.impl, object = std::move(object), token = std::move(token)](actor_t& actor) {
        // The token is tested when the callback runs, not when it is made, so a token lost in
        // between means nothing is attached.
        if (!object || token.expired()) return;
        actor.keep.push_back(object);
        auto watch = std::make_shared<attachment_watch_t>(impl->find_actor(actor.unit),
                                                          std::weak_ptr<const void>(object), token);
        impl->core->advancers.add(watch);
        suicider::own(impl->core->owned, watch);
      });
}

}  // namespace tobiro::Interface
