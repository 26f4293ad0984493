/*
 * Decides from a probability and the current streak whether a roll is still needed. bend changes p
 * in place even when it forces nothing, so the caller rolls with the bent value.
 */
#include "runtime/streak_breaker.h"

namespace tobiro {

bool bend(double& p, uint32_t run)
{
  struct band {
    double lower, image_start, image_width;
    uint32_t forced_from;  // 0: never forced
  };
  // Every band is 0.15 wide; the middle band keeps p.
  static constexpr band kBands[] = {
      {0.0, 0.0, 0.175, 1},    {0.15, 0.149, 0.176, 2}, {0.3, 0.299, 0.176, 0},
      {0.55, 0.525, 0.176, 0}, {0.7, 0.675, 0.176, 2},  {0.85, 0.825, 0.176, 1},
  };
  const band* b;
  if (p <= 0.15)
    b = &kBands[0];
  else if (p <= 0.3)
    b = &kBands[1];
  else if (p <= 0.45)
    b = &kBands[2];
  else if (p < 0.55)
    return run >= 3;
  else if (p < 0.7)
    b = &kBands[3];
  else if (p < 0.85)
    b = &kBands[4];
  else
    b = &kBands[5];
  p = (p - b->lower) / 0.15 * b->image_width + b->image_start;
  return b->forced_from != 0 && run >= b->forced_from;
}

int decide(double& p, const chance_streak_t& streak)
{
  if (p <= 0) return -1;
  if (p >= 1) return 1;
  if (!bend(p, streak.run)) return 0;
  // Outside the middle band only the less likely outcome is broken off: p 0.1 after one true bends
  // to about 0.117 and gives -1, while a false streak there is still rolled.
  if (!streak.last) return p <= 0.45 ? 0 : 1;
  return p < 0.55 ? -1 : 0;
}

}  // namespace tobiro
