/*
 * Draws weighted entries by scaling a uniform number to the total weight and walking the list, and
 * shuffles integers in place. The weighted picks share one walk and differ in the engine they
 * advance and in where the total comes from.
 */
#include "battle/turn/helpers/battle_draws.h"

namespace tobiro::battle::turn {

namespace {

const data::weighted_id_t* pick(std::span<const data::weighted_id_t> entries, double u, double total)
{
  if (entries.empty()) return nullptr;
  double c = u * total;
  for (const data::weighted_id_t& e : entries) {
    // Weights 2, 3 and 5 with a draw of 0.4 start at 4: the first entry leaves 2, which the second
    // covers.
    if (c <= e.weight) return &e;
    c -= e.weight;
  }
  return &entries.back();
}

}  // namespace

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
  // Tested before the draw, because the engine would already have advanced by the time pick() saw
  // the empty list.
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
  // Starting at 1 means a span of no or one value draws nothing.
  for (std::size_t i = 1; i < values.size(); ++i) {
    const std::uint32_t j = Xorshift::rng_below_32(Xorshift::draw64_t{engine}, static_cast<std::uint32_t>(i + 1));
    if (j != i) std::swap(values[i], values[j]);
  }
}

}  // namespace tobiro::battle::turn
