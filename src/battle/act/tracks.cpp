#include "battle/act/tracks.h"

#include "battle/logic/timed_suborders.h"
#include "battle/stage/commands.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

tracks_t make_tracks(Interface::interface_t& iface, const tail_t& base)
{
  return tracks_t{track_t{{}, &iface, base}, track_t{{}, &iface, base}};
}

tail_t wait_time_for(track_t& track, double delay)
{
  std::shared_ptr<Interface::wait_time_t>& wait = track.waits[delay];
  if (!wait) {
    wait = track.iface->make_wait_time(delay);
    track.base->push(std::shared_ptr<driver::node_t>(wait));
  }
  return wait;
}

tail_t anchored_wait(tracks_t& tracks, const timing_t& timing, std::int32_t anchor)
{
  return wait_time_for(tracks.sub, time_point(timing, anchor));
}

void advance(tracks_t& tracks, double delay)
{
  for (track_t* track : {&tracks.main, &tracks.sub}) {
    track->base = track->base->push(track->iface->make_wait_time(delay));
    track->waits.clear();
  }
}

}  // namespace tobiro::battle::act
