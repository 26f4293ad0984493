// The dungeon section's streams the actions draw their saved rolls from.
// Taking a stream marks the section changed, so the draw is saved.
#pragma once

#include <cstdint>

#include "game_data/store/xorshift.h"

namespace tobiro::battle::logic {

using action_stream_t = Xorshift::xorshift_t<32>;

// The roll stream of a receiver: the first of the pair for a type word
// whose bits 8 to 15 are all clear, the second for the others.
action_stream_t& roll_stream(std::uint32_t receiver_type_word);
action_stream_t& duration_stream();
action_stream_t& direction_stream();
action_stream_t& ward_stream();
// The generators of the attack rules.
action_stream_t& hit_stream();
action_stream_t& critical_stream();
action_stream_t& death_stream();
action_stream_t& drain_stream();
action_stream_t& cure_stream();
action_stream_t& reinforcement_stream();
// Picks among the places a warp may take a unit to.
action_stream_t& warp_stream();
// The roll stream of a participant's side: the first of the pair for
// side 0, the second for sides 1 and 2.
action_stream_t& side_stream(std::int32_t side);
action_stream_t& capture_stream();
action_stream_t& theft_stream();
// Picks one of several equal candidates (an item to curse, ...).
action_stream_t& pick_stream();
// Where summoned, called and placed units go.
action_stream_t& placement_stream();
// Which item an item changes into.
action_stream_t& item_stream();
// A copy of the stream to draw from; the stored stream moves on by one
// step, so that the next use draws differently.
action_stream_t copy_and_advance(action_stream_t& stored);
// Advances the stream by one draw that nobody reads.
void skip_draw(action_stream_t& stream);

// A uniform integer in [low, high] from 31-bit outputs; low == high draws
// nothing.
std::int32_t draw_uniform_int(action_stream_t& stream, std::int32_t low, std::int32_t high);

// Decides which carried items are lost.
action_stream_t& loss_stream();
// How many of the party's items are forgotten or dropped.
action_stream_t& drop_order_stream();
// Whether an enemy combines with its partner now.
action_stream_t& combine_stream();

}  // namespace tobiro::battle::logic
