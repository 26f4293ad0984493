#include "battle/turn/helpers/battle_draws.h"

#include <memory>

#include "battle/unit/battle_memory.h"

namespace tobiro::battle::turn {

namespace {

const data::weighted_id_t* pick(std::span<const data::weighted_id_t> entries, double u, double total)
{
  if (entries.empty()) return nullptr;
  double c = u * total;
  for (const data::weighted_id_t& e : entries) {
    if (c <= e.weight) return &e;
    c -= e.weight;
  }
  return &entries.back();
}

std::uint64_t pair_draw(Xorshift::xorshift_t<64>& engine)
{
  const std::uint64_t low = engine();
  return low | (std::uint64_t{engine()} << 32);
}

}  // namespace

battle_rng_t::battle_rng_t(std::int32_t id) : skill_id(id) { state.set(id != 0 ? fixed_seed : 0); }

battle_rng_t battle_rng_t::for_skill(std::int32_t id, logic::log_t& log, const Xorshift::xorshift_t<64>& own_stream)
{
  battle_rng_t rng(id);
  if (id == drawn_skill_a || id == drawn_skill_b) {
    if (!log.shared_rng) {
      log.shared_rng = std::make_shared<Xorshift::xorshift_t<64>>(own_stream);
      log.shared_rng->discard(4);
    }
    rng.state.set(uniform_u64_draw(*log.shared_rng, 1, UINT64_MAX));
  }
  return rng;
}

std::uint64_t uniform_u64_draw(Xorshift::xorshift_t<64>& engine, std::uint64_t lo, std::uint64_t hi)
{
  const std::uint64_t span = hi - lo;
  if (span == UINT64_MAX) return lo + pair_draw(engine);
  if (span == 0) return lo;
  const std::uint64_t n = span + 1;
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % n + 1) % n;  // last value of the complete blocks
  for (;;) {
    const std::uint64_t v = pair_draw(engine);
    if (v <= limit) return lo + v % n;
  }
}

const data::weighted_id_t* weighted_pick(Xorshift::xorshift_t<32>& engine, const weighted_list& list)
{
  return weighted_pick_total(engine, list.entries, list.total);
}

const data::weighted_id_t* weighted_pick_summed(Xorshift::xorshift_t<32>& engine,
                                                std::span<const data::weighted_id_t> entries)
{
  double total = 0.0;
  for (const data::weighted_id_t& e : entries) total += e.weight;
  return weighted_pick_total(engine, entries, total);
}

const data::weighted_id_t* weighted_pick_rng32(Xorshift::xorshift_t<64>& engine, const weighted_list& list)
{
  if (list.entries.empty()) return nullptr;
  return pick(list.entries, Xorshift::xorshift64_canonical(engine), list.total);
}

const data::weighted_id_t* weighted_pick_total(Xorshift::xorshift_t<32>& engine,
                                               std::span<const data::weighted_id_t> entries, double total)
{
  if (entries.empty()) return nullptr;
  return pick(entries, Xorshift::xorshift32_canonical(engine), total);
}

void shuffle_ints(Xorshift::xorshift_t<64>& engine, std::span<std::int32_t> values)
{
  for (std::size_t i = 1; i < values.size(); ++i) {
    const std::uint32_t j = Xorshift::rng_below_32(Xorshift::draw64_t{engine}, static_cast<std::uint32_t>(i + 1));
    if (j != i) std::swap(values[i], values[j]);
  }
}

}  // namespace tobiro::battle::turn
