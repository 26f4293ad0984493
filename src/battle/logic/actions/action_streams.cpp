/*
 * Gives each kind of roll its own numbered generator in the dungeon section, so that extra draws
 * of one kind do not shift the results of another. The accessors fetch the section anew on every
 * call and return the stored stream itself, so a draw through the reference changes the saved
 * state. The helpers at the end copy, skip or bound a draw.
 */
#include "battle/logic/actions/action_streams.h"

#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

// Numbers of the dungeon section's streams (1-based).
constexpr std::size_t roll_pair_first = 9;
// The numbers are positions in the saved section: changing one would make its rolls go on from
// another stream's state.
constexpr std::size_t duration_number = 11;
constexpr std::size_t direction_number = 12;
constexpr std::size_t ward_number = 13;
constexpr std::size_t hit_number = 14;
constexpr std::size_t critical_number = 15;
constexpr std::size_t death_number = 16;
constexpr std::size_t drain_number = 17;
constexpr std::size_t cure_number = 18;
constexpr std::size_t reinforcement_number = 19;
constexpr std::size_t warp_number = 20;
constexpr std::size_t capture_number = 21;
constexpr std::size_t theft_number = 22;
constexpr std::size_t pick_number = 23;
constexpr std::size_t placement_number = 24;
constexpr std::size_t item_number = 25;
constexpr std::size_t loss_number = 26;
constexpr std::size_t drop_order_number = 27;
constexpr std::size_t combine_number = 28;

action_stream_t& dungeon_stream(std::size_t n) { return data::dungeon_section_for_change().stream(n); }

}  // namespace

action_stream_t& roll_stream(std::uint32_t receiver_type_word)
{
  // Any bit from 8 to 15 selects the second stream: type word 0x0003 gives number 9, 0x0100 gives
  // number 10.
  return dungeon_stream(roll_pair_first + ((receiver_type_word & 0xFF00u) != 0 ? 1 : 0));
}

action_stream_t& duration_stream() { return dungeon_stream(duration_number); }
action_stream_t& direction_stream() { return dungeon_stream(direction_number); }
action_stream_t& ward_stream() { return dungeon_stream(ward_number); }
action_stream_t& hit_stream() { return dungeon_stream(hit_number); }
action_stream_t& critical_stream() { return dungeon_stream(critical_number); }
action_stream_t& death_stream() { return dungeon_stream(death_number); }
action_stream_t& drain_stream() { return dungeon_stream(drain_number); }
action_stream_t& cure_stream() { return dungeon_stream(cure_number); }
action_stream_t& reinforcement_stream() { return dungeon_stream(reinforcement_number); }
action_stream_t& warp_stream() { return dungeon_stream(warp_number); }
// These are the same two streams that roll_stream hands out, so draws made through either function
// advance the other's sequence.
action_stream_t& side_stream(std::int32_t side) { return dungeon_stream(roll_pair_first + (side != 0 ? 1 : 0)); }
action_stream_t& capture_stream() { return dungeon_stream(capture_number); }
action_stream_t& theft_stream() { return dungeon_stream(theft_number); }
action_stream_t& pick_stream() { return dungeon_stream(pick_number); }

action_stream_t& placement_stream() { return dungeon_stream(placement_number); }
action_stream_t& item_stream() { return dungeon_stream(item_number); }

action_stream_t copy_and_advance(action_stream_t& stored)
{
  // The copy is taken before the step and starts from the old state. However many draws the caller
  // makes from it, the stored stream moves by exactly one step.
  const action_stream_t copy = stored;
  stored.step();
  return copy;
}

// The draw is made for its effect on the stream alone, and its result is dropped.
void skip_draw(action_stream_t& stream) { Xorshift::xorshift32_canonical(stream); }

std::int32_t draw_uniform_int(action_stream_t& stream, std::int32_t low, std::int32_t high)
{
  // A reversed range also gives low, and the stream stays where it was: 3 to 3 and 3 to 1 both
  // return 3 without a draw.
  if (low >= high) return low;
  return Xorshift::uniform_int_draw32(Xorshift::draw32_t{stream}, low, high);
}

action_stream_t& loss_stream() { return dungeon_stream(loss_number); }

action_stream_t& drop_order_stream() { return dungeon_stream(drop_order_number); }

action_stream_t& combine_stream() { return dungeon_stream(combine_number); }

}  // namespace tobiro::battle::logic
