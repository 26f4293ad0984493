// The two presentation tracks of an action: commands at the same delay on
// one track hang after one shared wait, made on first request.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/act/context.h"
#include "battle/logic/presentation_model.h"

namespace tobiro::battle::act {

// Both tracks of the interface, starting after the node; the sub track's
// cues run in a chain of their own, so they never hold the node's chain.
action_waits_t make_tracks(Interface::interface_t& iface, const tail_t& base);
tail_t wait_time_for(track_t& track, double delay);
// The shared wait one representable step before t (toward 0). It ends
// before the waits of t even when both run out on the same frame.
tail_t wait_just_before(track_t& track, double t);
// The sub track's shared wait for the time point the anchor names.
tail_t anchored_wait(action_waits_t& tracks, const timing_record_t& timing, std::int32_t anchor);
// Later delays count from a new wait of `delay` after each track's base.
void advance(action_waits_t& tracks, double delay);

}  // namespace tobiro::battle::act
