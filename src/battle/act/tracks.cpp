/*
 * Builds an action's main and cue tracks and hands out the waits its commands hang after. Each
 * track maps a delay to one wait pushed after its base, so repeated requests get the same node.
 * Moving the bases on starts both maps afresh.
 */
#include "battle/act/tracks.h"

#include <cmath>

#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

// Waits advance in the order of their order numbers, 0 by default.
constexpr std::int32_t kAheadOfSameFrameWaits = -1;

}  // namespace

action_waits_t make_tracks(Interface::interface_t& iface, const tail_t& base)
{
  return action_waits_t{track_t{{}, &iface, base}, track_t{{}, &iface, iface.fork(*base)}};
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

tail_t wait_just_before(track_t& track, double t)
{
  // At t = 0 there is no step left to take, so this is the wait of t itself.
  const double moment = std::nextafter(t, 0.0);
  const tail_t wait = wait_time_for(track, moment);
  track.waits[moment]->order = kAheadOfSameFrameWaits;
  return wait;
}

tail_t anchored_wait(action_waits_t& tracks, const timing_record_t& timing, std::int32_t anchor)
{
  return wait_time_for(tracks.cue_waits, time_point(timing, anchor));
}

void advance(action_waits_t& tracks, double delay)
{
  for (track_t* track : {&tracks.main_waits, &tracks.cue_waits}) {
    track->base = track->base->push(track->iface->make_wait_time(delay));
    // The stored waits hang after the old base; reusing one would start later commands ahead of
    // the new wait.
    track->waits.clear();
  }
}

}  // namespace tobiro::battle::act
