// The timed show, hide and discard sub-orders: each takes the sub track's
// shared wait for its time point and hangs its commands directly after it,
// so the commands of one sub-order start together. Entries and held
// objects are consumed: a second run shows, hides and holds nothing.
#include "battle/act/visibility_suborders.h"

#include <utility>

#include "battle/act/actor_suborders.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/tracks.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

std::string discard_objects_so::describe() const
{
  return "discard " + std::to_string(objects.size()) + " objects at " + std::to_string(anchor);
}

tail_t play(discard_object_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, so.variant)->push(iface.callback(std::move(so.object)));
}

tail_t discard_objects_so::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  std::vector<std::shared_ptr<const void>> held(objects.begin(), objects.end());
  objects.clear();
  return anchored_wait(tracks, timing, anchor)->push(iface.callback_list(std::move(held)));
}

tail_t shows_so::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const tail_t wait = anchored_wait(tracks, timing, time_point);
  tail_t last;
  for (entry_t& entry : entries) {
    const std::shared_ptr<const void> owner = std::exchange(entry.second, {}).lock();
    if (!owner) continue;
    last = wait->push(Interface::make_show_callback(iface, entry.first, owner, flag_a, flag_b, value));
  }
  return last;
}

tail_t hides_so::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const tail_t wait = anchored_wait(tracks, timing, time_point);
  tail_t last;
  for (entry_t& entry : entries) {
    auto& [unit, alpha, weak_owner] = entry;
    const std::shared_ptr<const void> owner = std::exchange(weak_owner, {}).lock();
    if (!owner) continue;
    last = wait->push(Interface::make_fade_callback(iface, unit, owner, flag_a, flag_b, value, alpha));
  }
  return last;
}

}  // namespace tobiro::battle::act
