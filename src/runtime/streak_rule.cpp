/*
 * Tests the bands from the edges inward, so each later test sees only shares nearer an even split.
 */
#include "runtime/streak_rule.h"

namespace tobiro {

bool streak_allows(double p, std::uint32_t n)
{
  if (p <= 0.15 || p >= 0.85) return n >= 1;
  if (p <= 0.3 || p >= 0.7) return n >= 2;
  if (p <= 0.45 || p >= 0.55) return false;
  return n >= 3;
}

}  // namespace tobiro
