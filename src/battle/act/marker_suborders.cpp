// The marker, scope and hug sub-orders: each knows its own time point of
// the action and hangs one short chain there.
#include "battle/act/marker_suborders.h"

#include "battle/act/actor_suborders.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/tracks.h"
#include "battle/hud/hud_commands.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace hud = Interface::hud_command;

std::string marker_so::describe() const
{
  std::string text = at_first_time ? "marker first" : "marker";
  for (const std::int32_t unit : units) text += " " + std::to_string(unit);
  return text;
}

std::string marker_blind_so::describe() const { return blind ? "marker blind on" : "marker blind off"; }

tail_t marker_so::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const double t = at_first_time ? timing.t1 : timing.t6;
  return wait_time_for(tracks.cue_waits, t)->push(iface.marker(units));
}

tail_t marker_blind_so::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return wait_time_for(tracks.cue_waits, timing.t6)->push(iface.set_marker_blind(blind));
}

tail_t scope_so::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  // As the scope order: the flag sizes the mask.
  return wait_time_for(tracks.cue_waits, timing.t6)->push(hud::scope(iface, on ? 1 : 0, owner, on));
}

tail_t play(begin_hug_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  // A hold that begins before the action's start begins at its start.
  const double t = timing.t1 < 0.0 ? 0.0 : timing.t1;
  return wait_time_for(tracks.cue_waits, t)->push(iface.begin_hug(so.holder_id, so.user_id, so.flag));
}

tail_t end_hug_so::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  // Put down and turned before the hug ends, so the released actor never
  // shows at its partner's place.
  return wait_time_for(tracks.main_waits, timing.t1)
      ->push(iface.place(unit_id, {x, y}))
      ->push(iface.turn(unit_id, static_cast<std::uint32_t>(value), false, false))
      ->push(iface.end_hug(unit_id));
}

}  // namespace tobiro::battle::act
