// The instant commands of the stage that keep objects alive, point the
// camera at units, shake it, post script events, play sounds and switch
// lights on. Making one changes nothing; the effect comes when it runs.
#include <utility>

#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_light.h"
#include "battle/stage/stage_sound.h"
#include "runtime/core.h"
#include "runtime/scenario_bridge.h"
#include "runtime/three_d.h"
#include "shell/settings.h"

namespace tobiro::Interface {

namespace {

std::shared_ptr<callback_t> make(implement_t* impl, std::function<void()> call)
{
  return std::make_shared<callback_t>(impl, std::move(call));
}

// The core's blockers take mutable objects; one that is gone blocks nothing.
void keep_skip_blocker(core::core_t& core, const std::weak_ptr<const void>& blocker)
{
  if (std::shared_ptr<const void> held = blocker.lock()) core.keep_weak(std::const_pointer_cast<void>(held));
}

}  // namespace

std::shared_ptr<wait_time_t> interface_t::make_wait_time(double seconds)
{
  return std::make_shared<wait_time_t>(impl, seconds);
}

std::shared_ptr<wait_watch_t> interface_t::wait_watch(std::weak_ptr<const void> watched)
{
  return make_wait_watch(impl, std::move(watched));
}

// Lets the first driver wait for a point in another node's queue. The token's one strong reference
// moves into a callback pushed on that node, and the watch sees it weakly. It dies when the
// callback runs, or when the node is destroyed with the callback still unrun.
std::shared_ptr<wait_watch_t> interface_t::fork(driver::has_push_t& node)
{
  auto token = std::make_shared<int>(0);
  // The watch must be made before the token is moved into the callback; afterwards the local
  // pointer is null.
  std::shared_ptr<wait_watch_t> watch = wait_watch(std::weak_ptr<const void>(token));
  node.push(callback(std::move(token)));
  first_driver()->push(std::shared_ptr<driver::node_t>(watch));
  return watch;
}

// The object lives at least until the command runs; if the command never runs, the object is
// released along with it.
std::shared_ptr<callback_t> interface_t::callback(std::shared_ptr<const void>&& object)
{
  return make(impl, [held = std::move(object)]() mutable { held.reset(); });
}

// The caller keeps its own share, so running this frees the object only when no other share is
// left.
std::shared_ptr<callback_t> interface_t::callback_copy(const std::shared_ptr<const void>& object)
{
  return make(impl, [held = object]() mutable { held.reset(); });
}

std::shared_ptr<callback_t> interface_t::callback_list(std::vector<std::shared_ptr<const void>>&& objects)
{
  return make(impl, [held = std::move(objects)]() mutable { held.clear(); });
}

std::shared_ptr<callback_t> interface_t::callback_function(const std::function<void()>& function)
{
  return make(impl, [function] {
    // An empty function is allowed and does nothing; calling it unchecked would throw.
    if (function) function();
  });
}

// The command captures this, so the facade must still exist when a driver runs it.
std::shared_ptr<callback_t> interface_t::regard(std::int32_t unit)
{
  return make(impl, [this, unit] { impl->regard(unit); });
}

std::shared_ptr<callback_t> interface_t::end_regard()
{
  return make(impl, [this] { impl->regard_actor.reset(); });
}

std::shared_ptr<callback_t> interface_t::focus(std::int32_t unit)
{
  return make(impl, [this, unit] {
    // The unit is looked up at run time; when it has no actor, the earlier focus stays.
    if (std::shared_ptr<actor_t> actor = impl->find_actor(unit)) impl->focus = actor;
  });
}

std::shared_ptr<callback_t> interface_t::recentre()
{
  return make(impl, [this] {
    // While the camera follows something, one step with a default input state does the work.
    // Otherwise the view looks at the focused actor, and a focus that has gone leaves the view as
    // it is.
    if (impl->is_following()) {
      impl->advance(inputter::state_t{});
      return;
    }
    if (std::shared_ptr<actor_t> actor = impl->focus.lock()) {
      impl->view().set_look_at(actor->world_point, 0.0f);
    }
  });
}

std::shared_ptr<callback_t> interface_t::shake(float amplitude, double duration)
{
  return make(impl, [this, amplitude, duration] {
    // Appended, so a new shake does not replace those already in the list.
    impl->view().shakes.push_back({amplitude, amplitude, 0.0, duration});
  });
}

std::shared_ptr<callback_t> interface_t::reset_flight()
{
  return make(impl, [this] {
    for (auto& [unit, actor] : impl->actors)
      if (actor) actor->carry_time = 0.0;
  });
}

std::shared_ptr<callback_t> interface_t::block_skip(std::weak_ptr<const void> blocker)
{
  return make(impl, [this, blocker = std::move(blocker)] {
    // The setting is read when the command runs, not when it is made. The blocker is held weakly,
    // so the pending command does not prolong its life.
    if (settings::BtlSkipEnable == 0) keep_skip_blocker(*core, blocker);
  });
}

std::shared_ptr<callback_t> interface_t::block_skip_unless(bool flag, std::weak_ptr<const void> blocker)
{
  return make(impl, [flag, this, blocker = std::move(blocker)] {
    // Unlike the setting in block_skip, the flag is fixed when the command is made.
    if (!flag) keep_skip_blocker(*core, blocker);
  });
}

std::shared_ptr<callback_t> interface_t::post_event(const std::string& name, const std::function<void()>& before,
                                                    const std::function<void()>& after)
{
  // The name and both functions are copied into the request now. If no event queue exists at run
  // time, the request is dropped and nothing is passed on.
  return make(impl, [this, entry = core::scenario_bridge_t::request_t{u"", name, before, after}] {
    if (impl->events) impl->events->add_request(entry);
  });
}

std::shared_ptr<callback_t> interface_t::play_se(const std::u16string& id, float volume)
{
  return make(impl, [id, volume] { stage_sound()->play(id, volume); });
}

std::shared_ptr<callback_t> interface_t::light(const std::shared_ptr<void>& owner, const D3DLIGHT9& light,
                                               double fade_in, double fade_out)
{
  return make(impl, [this, owner, light, fade_in, fade_out] {
    auto made = std::static_pointer_cast<light_t>(impl->light(owner, light, fade_in, fade_out));
    // A light that got no slot is let go here, before the core would advance or own it.
    if (!made->has_slot) return;
    core->advancers.add(made);
    suicider::own(core->owned, made);
  });
}

}  // namespace tobiro::Interface
