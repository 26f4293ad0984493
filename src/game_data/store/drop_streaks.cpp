/*
 * Lets the streak rule decide first and draws from the stream's generator only when it returns 0,
 * then stores the outcome and run length back for the next call.
 */
#include "game_data/store/drop_streaks.h"

#include <algorithm>

#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "runtime/streak_breaker.h"

namespace tobiro::data {

bool drop_streak_chance(double p, std::size_t stream)
{
  streak_stream_t& s = game_data_store().rdrp.for_change()[stream];
  // A negative run length counts as 0, so the unsigned cast cannot turn it into a huge run.
  chance_streak_t streak{s.last_outcome, std::uint32_t(std::max(s.run_length, 0))};
  const int decided = decide(p, streak);
  const bool outcome = decided != 0 ? decided > 0 : Xorshift::chance(p, s.state);
  streak.record(outcome);
  s.last_outcome = streak.last;
  s.run_length = std::int32_t(std::min<std::uint32_t>(streak.run, 0x7FFFFFFF));
  return outcome;
}

}  // namespace tobiro::data
