/*
 * Prepares weighted lists for drawing: pick() orders the entries with uniform_index(), then hands
 * their total to the virtual on_total(), which sets the bounds a later draw uses.
 */
#include "battle/system/distributer.h"

#include <algorithm>

namespace tobiro::battle {

std::uint32_t uniform_index(Xorshift::xorshift_t<64>& copy, std::uint32_t i)
{
  const std::uint32_t n = i + 1;
  for (;;) {
    copy.step();
    const std::uint32_t r = copy.words[0];
    // With n = 3 only r = 0xFFFFFFFF is rejected; a power of two rejects nothing.
    if (r / n < 0xFFFFFFFFu / n || 0xFFFFFFFFu % n == i) return r % n;
  }
}

void distributer_t::pick()
{
  const std::size_t n = entries.size();
  if (n >= 3) {
    // Only the copy is stepped, so later draws start from the same state as the shuffle.
    Xorshift::xorshift_t<64> copy = stream;
    for (std::size_t i = 1; i < n; ++i) {
      const std::size_t j = uniform_index(copy, std::uint32_t(i));
      if (j != i) std::swap(entries[i], entries[j]);
    }
  }
  if (n >= 2) {
    std::size_t heaviest = 0;
    for (std::size_t i = 1; i < n; ++i)
      if (entries[i].weight >= entries[heaviest].weight) heaviest = i;
    // Of equal heaviest entries the later one is taken; weights 5, 1, 2 become 1, 2, 5.
    std::rotate(entries.begin(), entries.begin() + std::ptrdiff_t(heaviest) + 1, entries.end());
  }
  double total = 0.0;
  for (const distributer_entry_t& e : entries) total += e.weight;
  on_total(total);
}

void distributer_t::on_total(double total)
{
  if (total <= 0.0) return;
  accumulated = 0.0;
  limit = total - 1.0;
}

void hitcheck_distributer_t::on_total(double total)
{
  distributer_t::on_total(total);
  hit_bias = total > 0.0 ? 0.1 : 0.0;
}

}  // namespace tobiro::battle
