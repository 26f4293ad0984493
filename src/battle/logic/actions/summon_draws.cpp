/*
 * Scales a uniform draw to the list's total and subtracts weights until one covers the rest:
 * weights 2 and 3 with a draw of 0.5 start at 2.5, leave 0.5 and pick the second entry.
 */
#include "battle/logic/actions/summon_draws.h"

namespace tobiro::battle::logic {

std::int32_t pick_weighted(const data::weighted_ids_t& list, double canonical)
{
  if (list.entries.empty()) return 0;
  double left = canonical * list.total;
  for (const data::weighted_id_t& e : list.entries) {
    if (e.weight >= left) return e.id;
    left -= e.weight;
  }
  // Reached when rounding leaves a remainder above the last weight.
  return list.entries.back().id;
}

}  // namespace tobiro::battle::logic
