// The sub-orders that place one command at a time point of their action:
// each takes the sub track's shared wait for its start and pushes its
// command after it.
#include <climits>
#include <limits>

#include "battle/act/tracks.h"
#include "battle/logic/timed_suborders.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/effect_paths.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

// The point of an empty rectangle, where an effect of no target aims.
const float_pair kEmptyPoint{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};

tail_t push_at(tracks_t& tracks, double t, std::shared_ptr<driver::node_t> command)
{
  return wait_time_for(tracks.sub, t)->push(std::move(command));
}

}  // namespace

tail_t shake_so::run(Interface::interface_t& iface, tracks_t& tracks, timing_t& timing)
{
  const double t = time_point(timing, late ? kLatePoint : kImpactPoint) - lead * duration;
  return push_at(tracks, t, iface.shake(static_cast<float>(strength), duration));
}

tail_t singly_so::run(Interface::interface_t& iface, tracks_t& tracks, timing_t& timing)
{
  const double t = time_point(timing, late ? kLastPoint : kImpactPoint) + start_delay;
  return push_at(tracks, t, Interface::play_singly(iface, singly, area, object_id, target_area.value_or(area)));
}

tail_t effect_so::run(Interface::interface_t& iface, tracks_t& tracks, timing_t& timing)
{
  const double t = time_point(timing, late ? kLastPoint : kImpactPoint) + start_delay;
  const Interface::cell_point_list_t points{&kEmptyPoint};
  const Interface::cell_list_t cells{{INT_MIN, INT_MIN}};
  return push_at(tracks, t,
                 Interface::spawn_effect(iface, effect, Interface::source_placement_t{area, source_race, source_flags},
                                         facing, points, points, cells, nullptr));
}

tail_t sound_so::run(Interface::interface_t& iface, tracks_t& tracks, timing_t& timing)
{
  return push_at(tracks, time_point(timing, late ? kLatePoint : kImpactPoint), iface.play_se(sound, volume));
}

tail_t footer_so::run(Interface::interface_t& iface, tracks_t& tracks, timing_t& timing)
{
  return push_at(tracks, time_point(timing, kLastPoint), iface.footer_text(unit, text));
}

}  // namespace tobiro::battle::act
