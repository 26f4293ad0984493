// The sub-orders that place one command at a time point of their action:
// each takes the sub track's shared wait for its start and pushes its
// command after it.
#include <climits>
#include <limits>

#include "battle/act/suborder_playback.h"
#include "battle/act/tracks.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/effect_paths.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

// The point of an empty rectangle, where an effect of no target aims.
const float_pair kEmptyPoint{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};

// The returned tail is that of the command, not of the wait, so whatever a caller chains onto it
// follows the command.
tail_t push_at(action_waits_t& tracks, double t, std::shared_ptr<driver::node_t> command)
{
  return wait_time_for(tracks.cue_waits, t)->push(std::move(command));
}

}  // namespace

tail_t play(shake_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const double t = time_point(timing, so.late ? kLatePoint : kImpactPoint) - so.lead * so.duration;
  return push_at(tracks, t, iface.shake(static_cast<float>(so.strength), so.duration));
}

// Late means kLastPoint here and for effect_so, but kLatePoint for shake_so and sound_so. Without
// a target_area the singly aims at its own area.
tail_t play(singly_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const double t = time_point(timing, so.late ? kLastPoint : kImpactPoint) + so.start_delay;
  return push_at(tracks, t,
                 Interface::play_singly(iface, so.singly, so.area, so.object_id, so.target_area.value_or(so.area)));
}

tail_t play(effect_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const double t = time_point(timing, so.late ? kLastPoint : kImpactPoint) + so.start_delay;
  // Both target lists still get one entry each, a NaN point and an INT_MIN cell, rather than being
  // empty. The point is passed by address, so it must be a constant that outlives this call.
  const Interface::cell_point_list_t points{&kEmptyPoint};
  const Interface::cell_list_t cells{{INT_MIN, INT_MIN}};
  return push_at(
      tracks, t,
      Interface::spawn_effect(iface, so.effect, Interface::source_placement_t{so.area, so.source_race, so.source_flags},
                              so.facing, points, points, cells, nullptr));
}

tail_t play(sound_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return push_at(tracks, time_point(timing, so.late ? kLatePoint : kImpactPoint), iface.play_se(so.sound, so.volume));
}

// A footer has no late choice and no delay: it sits on kLastPoint.
tail_t play(footer_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return push_at(tracks, time_point(timing, kLastPoint), iface.footer_text(so.unit, so.text));
}

}  // namespace tobiro::battle::act
