#include "effects/effect_random.h"

#include <algorithm>

#include "foundation/random.h"

double xorshift_uniform_real(double lo, double hi)
{
  const double d0 = xorshift128_next();
  const double d1 = xorshift128_next();
  return lo + (hi - lo) * (d0 + d1 * 4294967296.0) / 18446744073709551616.0;
}

double effect_rand_range(double a, double b)
{
  if (a == b) return a;
  return xorshift_uniform_real(std::min(a, b), std::max(a, b));
}
