// What an actor shows, changed without an animation at a moment of the
// action: revealed, put on another cell at once, its passive motion, its
// condition icons and its aura.
#include <limits>
#include <vector>

#include "battle/act/actor_suborders.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/tracks.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr std::int32_t kMotionEndPoint = 6;
constexpr double kIgniteSoundDelay = 0.1;
constexpr float kNoHeight = std::numeric_limits<float>::quiet_NaN();

}  // namespace

tail_t play(ignite_actor_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const tail_t wait = anchored_wait(tracks, timing, kImpactPoint);
  const tail_t shown = wait->push(iface.ignite(so.unit, so.ignite, false));
  // Only a reveal sounds, and only the first of one use.
  if (!so.with_sound || !so.ignite) return shown;
  return wait->push(iface.make_wait_time(kIgniteSoundDelay))->push(iface.play_se(u"sb050", 1.0f));
}

tail_t play(dash_actor_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  tail_t point = anchored_wait(tracks, timing, kMotionEndPoint);
  // The camera leaves its regard before it turns to the destination, and
  // the actor turns only once the new regard is set.
  if (so.with_regard)
    point = point->push(iface.end_regard())->push(iface.look_at_cell_int(so.cell_x, so.cell_y, kNoHeight, 0.0f));
  return point->push(iface.turn(so.unit, static_cast<std::uint32_t>(so.direction), false, false))
      ->push(iface.place(so.unit, {so.cell_x, so.cell_y}));
}

tail_t set_pasive_so::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, kImpactPoint)->push(iface.loop_motion(unit, passive, on, mark_b));
}

tail_t play(actor_condition_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const std::int32_t point = so.last ? kLastPoint : so.early ? kMotionEndPoint : kLatePoint;
  return anchored_wait(tracks, timing, point)->push(iface.conditions(so.unit, so.passive32, {}));
}

tail_t change_aura_so::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, kLatePoint)->push(Interface::make_aura_callback(iface, unit, aura, on));
}

}  // namespace tobiro::battle::act
