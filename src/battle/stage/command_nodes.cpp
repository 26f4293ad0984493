/*
 * Carries out commands when a driver starts them. Momentary ones act and finish within on_start,
 * while sustained ones join the core's lists on start and leave them on finish. The waits end
 * themselves from advance, once their time, their watched objects or the pending requests have run
 * out.
 */
#include "battle/stage/command_nodes.h"

#include <cmath>

#include "battle/stage/stage_implement.h"
#include "runtime/core.h"
#include "runtime/draw.h"
#include "runtime/scenario_bridge.h"

namespace tobiro::Interface {

namespace {

// Empties the container's entries that point at the node, in place, so that
// a pass running over the container meanwhile is not disturbed.
template <class Container, class Node>
void unlink(Container& container, const Node* node)
{
  container.for_each_entry([node](auto& ptr, auto* raw) {
    if (raw == node) ptr.reset();
  });
}

}  // namespace

void moment_command_t::on_start()
{
  act();
  finish();
}

void callback_t::act()
{
  if (call) call();
}

void sustained_command_t::on_start()
{
  // The lists take shared pointers, so the node must already be owned by one. The casts decide
  // where it goes: a node that both advances and draws enters both lists.
  const std::shared_ptr<driver::node_t> self = shared_from_this();
  core::core_t& core = *impl->core;
  if (auto advancer = std::dynamic_pointer_cast<advancer::node_t>(self)) core.advancers.add(advancer);
  if (auto drawn = std::dynamic_pointer_cast<draw::node_t>(self)) core.draw_nodes.add(drawn);
}

void sustained_command_t::on_finish()
{
  core::core_t& core = *impl->core;
  // Entries are matched by raw address, so no shared pointer to the node is needed here.
  if (auto* advancer = dynamic_cast<advancer::node_t*>(this)) unlink(core.advancers, advancer);
  if (auto* drawn = dynamic_cast<draw::node_t*>(this)) unlink(core.draw_nodes, drawn);
}

void wait_time_t::advance(const inputter::state_t& state)
{
  // while_running chooses whether time counts while the state is live or only while it is on top;
  // other steps leave remaining alone. With 0.05 left and steps of 0.02 the wait ends on the third
  // counted step.
  if (while_running ? !state.live : !state.on_top) return;
  remaining -= state.dt;
  // A time that is not a number ends here too.
  if (!(remaining > 0.0)) finish();
}

void wait_watch_t::advance(const inputter::state_t& state)
{
  // An object that expires while the state is not live ends the wait at the next live step.
  if (state.live && watched.expired()) finish();
}

void waits_watch_t<void const>::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  while (!watched.empty() && watched.back().expired()) watched.pop_back();
  // The list runs empty only when all watched objects are gone; one that was empty from the start
  // ends at the first live step.
  if (watched.empty()) finish();
}

void wait_adv_t::advance(const inputter::state_t& state)
{
  // Without an events bridge, being on top is enough.
  if (state.on_top && (!impl->events || impl->events->requests.empty())) finish();
}

std::shared_ptr<wait_watch_t> make_wait_watch(implement_t* impl, std::weak_ptr<const void> watched)
{
  return std::make_shared<wait_watch_t>(impl, std::move(watched));
}

std::shared_ptr<waits_watch_t<void const>> make_waits_watch(implement_t* impl,
                                                            std::vector<std::weak_ptr<const void>>&& watched)
{
  return std::make_shared<waits_watch_t<void const>>(impl, std::move(watched));
}

std::shared_ptr<wait_adv_t> make_wait_adv(implement_t* impl) { return std::make_shared<wait_adv_t>(impl); }

std::shared_ptr<callback_t> on_stage(implement_t* impl, std::function<void()> call)
{
  return std::make_shared<callback_t>(impl, std::move(call));
}

}  // namespace tobiro::Interface
