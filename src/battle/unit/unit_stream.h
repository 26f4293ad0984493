// A unit's own random stream: seeded from the battle's seed table and the
// unit id, saved with the unit, and stirred by a clock-dependent number of
// steps when a unit asks to be reseeded.
#pragma once

#include <cstdint>

#include "battle/system/battle_random.h"
#include "foundation/service_slot.h"
#include "game_data/store/xorshift.h"

namespace tobiro::battle::unit {

using stream_t = Xorshift::xorshift_t<64>;

// The state a stream takes where it would be all zero.
stream_t default_stream();
// Word 0 from the table word of the id, word 1 from the word of id / 7,
// each rotated by its selector; the default when both come out zero.
stream_t unit_stream(const floor_seed_t& seeds, std::int32_t id);

// The millisecond clock the reseed step reads. The game reads the steady
// clock; the null clock stands at 0, so that only the count of reseeds
// stirs a stream.
class reseed_clock_t {
 public:
  virtual ~reseed_clock_t() = default;
  virtual std::uint32_t milliseconds() = 0;
};

class null_reseed_clock_t : public reseed_clock_t {
 public:
  std::uint32_t milliseconds() override { return 0; }
};
service_slot<reseed_clock_t>& reseed_clock();
reseed_clock_t& steady_reseed_clock();

// Advances the stream by (c + t / 55) mod 13 steps, c a process-wide count
// of reseeds and t the clock's milliseconds.
void reseed_stream(stream_t& stream);

// The stream part of a unit; the stream that draws for the unit is its own
// unless a rule points it elsewhere.
class has_seeds_t {
 public:
  virtual ~has_seeds_t() = default;
  virtual void reseed() { reseed_stream(stream); }

  stream_t stream;
  stream_t* active_stream = &stream;
};

}  // namespace tobiro::battle::unit
