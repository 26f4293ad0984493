/*
 * Draws one kind by weight and records it, after testing the draw against the recorder's history.
 * A pick holding less than half of the total weight is questioned when it repeats the last kind,
 * one holding more than half when it would leave the last kind. Draws are taken from a copy of the
 * generator, so a second draw never shows in the caller's random stream.
 */
#include "battle/turn/ai/kind_choice.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/turn/helpers/kind_sequence.h"
#include "game_data/store/random_draws.h"
#include "runtime/streak_rule.h"

namespace tobiro::battle::turn {

namespace {

using entry_iter = std::vector<weighted_kind_t>::const_iterator;

double total_weight(entry_iter first, entry_iter last)
{
  double total = 0.0;
  for (auto it = first; it != last; ++it) total += it->weight;
  return total;
}

// The entry a uniform draw in [0, total) falls on; the last one when
// rounding exhausts them. The range is not empty.
entry_iter draw_entry(Xorshift::xorshift_t<64>& draws, entry_iter first, entry_iter last, double total)
{
  // Scaling by the value just below the total keeps x under the total. With weights 5, 3, 2 and a
  // draw of 0.6, x is about 6: the 5 is passed, x drops to 1, and 3 > 1 picks the second entry.
  double x = Xorshift::xorshift64_canonical(draws) * std::nextafter(total, 0.0);
  for (auto it = first; it != last; ++it) {
    if (it->weight > x) return it;
    x -= it->weight;
  }
  return last - 1;
}

bool has_kind(const std::vector<weighted_kind_t>& entries, std::uint8_t kind)
{
  return std::any_of(entries.begin(), entries.end(), [kind](const weighted_kind_t& e) { return e.kind == kind; });
}

// The fewest choices since any kind other than `kind` was last chosen.
std::uint32_t choices_since_other_kind(const kind_sequence_t& recorder, std::uint8_t kind)
{
  // INT_MAX remains when the recorder holds no other kind. With count 9 and numbers {1: 9, 2: 6,
  // 3: 4}, kind 1 gives min(3, 5) = 3.
  std::int64_t fewest = INT_MAX;
  for (const auto& [k, number] : recorder.numbers)
    if (k != kind) fewest = std::min<std::int64_t>(fewest, std::int64_t{recorder.count} - number);
  return static_cast<std::uint32_t>(fewest);
}

}  // namespace

std::uint8_t pick_weighted_kind(kind_sequence_t& recorder, Xorshift::xorshift_t<64>& generator,
                                std::vector<weighted_kind_t>& entries, std::uint8_t default_kind,
                                std::int32_t current_generation)
{
  // The negated comparison also drops NaN weights, which would break the ordering of the sort and
  // spoil the total.
  std::erase_if(entries, [](const weighted_kind_t& e) { return !(e.weight > 0.0); });
  if (entries.empty()) return default_kind;
  if (entries.size() == 1) return recorder.record(entries.front().kind, current_generation);

  Xorshift::xorshift_t<64> draws = generator;
  generator.discard(1);
  // Ties are settled by kind, so the pick does not depend on the order in which the caller listed
  // the entries.
  std::sort(entries.begin(), entries.end(), [](const weighted_kind_t& a, const weighted_kind_t& b) {
    return a.weight != b.weight ? a.weight > b.weight : a.kind > b.kind;
  });
  const double total = total_weight(entries.begin(), entries.end());
  // Held as a copy because the erase below moves or destroys the element the iterator points at.
  const weighted_kind_t picked = *draw_entry(draws, entries.begin(), entries.end(), total);
  if (recorder.run == 0) return recorder.record(picked.kind, current_generation);

  const double share = picked.weight / total;
  if (share < 0.5) {
    if (picked.kind != recorder.last_kind || !streak_allows(share, static_cast<std::uint32_t>(recorder.run)))
      return recorder.record(picked.kind, current_generation);
    std::erase_if(entries, [&](const weighted_kind_t& e) { return e.kind == picked.kind; });
    // Entries may name one kind several times; when no other kind is left, the repeat stands.
    if (entries.empty()) return recorder.record(picked.kind, current_generation);
    const double rest = total_weight(entries.begin(), entries.end());
    return recorder.record(draw_entry(draws, entries.begin(), entries.end(), rest)->kind, current_generation);
  }
  if (share > 0.5 && picked.kind != recorder.last_kind) {
    recorder.follow_generation(current_generation);
    if (!streak_allows(share, choices_since_other_kind(recorder, picked.kind)))
      return recorder.record(picked.kind, current_generation);
    // Staying with the previous kind is only sound while it is still a
    // choice; otherwise the unit does what it does by default.
    const std::uint8_t kept = has_kind(entries, recorder.last_kind) ? recorder.last_kind : default_kind;
    return recorder.record(kept, current_generation);
  }
  // Reached by a majority pick that repeats the last kind, and by a share of exactly 0.5, which
  // neither branch tests.
  return recorder.record(picked.kind, current_generation);
}

}  // namespace tobiro::battle::turn
