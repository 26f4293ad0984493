/*
 * Gives a skill use its starting random state and draws evenly spread 64-bit numbers by rejecting
 * values past the last complete block.
 */
#include "battle/logic/battle_rng.h"

#include <memory>

#include "battle/logic/battle_memory_access.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::logic {

namespace {

std::uint64_t pair_draw(Xorshift::xorshift_t<64>& engine)
{
  // Separate statements fix which output becomes the low word; within one expression the order
  // would be open.
  const std::uint64_t low = engine();
  return low | (std::uint64_t{engine()} << 32);
}

}  // namespace

battle_rng_t::battle_rng_t(std::int32_t id) : skill_id(id) { state.set(id != 0 ? fixed_seed : 0); }

battle_rng_t battle_rng_t::for_skill(std::int32_t id, unit::unit_t& user)
{
  battle_rng_t rng(id);
  if (id == drawn_skill_a || id == drawn_skill_b) {
    log_t& log = battle_memory(user);
    if (!log.shared_rng) {
      log.shared_rng = std::make_shared<Xorshift::xorshift_t<64>>(*user.active_stream);
      log.shared_rng->discard(4);
    }
    rng.state.set(uniform_u64_draw(*log.shared_rng, 1, UINT64_MAX));
  }
  return rng;
}

std::uint64_t uniform_u64_draw(Xorshift::xorshift_t<64>& engine, std::uint64_t lo, std::uint64_t hi)
{
  const std::uint64_t span = hi - lo;
  // Here span + 1 would wrap to 0 and the modulo below would divide by zero.
  if (span == UINT64_MAX) return lo + pair_draw(engine);
  if (span == 0) return lo;
  const std::uint64_t n = span + 1;
  // For n = 10 the top 6 values are redrawn; for n = 8 the outer modulo turns 8 into 0, so nothing
  // is rejected.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % n + 1) % n;  // last value of the complete blocks
  for (;;) {
    const std::uint64_t v = pair_draw(engine);
    if (v <= limit) return lo + v % n;
  }
}

}  // namespace tobiro::battle::logic
