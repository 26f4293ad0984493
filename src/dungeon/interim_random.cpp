/*
 * Draws 32-bit words from a four-word xorshift state and maps them evenly onto a range that
 * includes both ends.
 */
#include "dungeon/interim_random.h"

namespace tobiro {

xorshift128_t& global_xorshift128() {
  static xorshift128_t s{123456789u, 362436069u, 521288629u, 88675123u};
  return s;
}

std::uint32_t xorshift128_draw32(xorshift128_t& s) {
  const std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int random_int(xorshift128_t& s, int lo, int hi) {
  const std::uint32_t ulo = static_cast<std::uint32_t>(lo) + 0x80000000u;
  const std::uint32_t uhi = static_cast<std::uint32_t>(hi) + 0x80000000u;
  const std::uint32_t n = uhi - ulo;
  std::uint32_t r;
  if (n == 0xFFFFFFFFu) {
    r = xorshift128_draw32(s);
  } else {
    const std::uint32_t m = n + 1;
    if (m == 1) return lo;
    std::uint32_t v;
    // Redraws values from the incomplete last run of m, which would favour small remainders. For m
    // = 10, 0xFFFFFFFF / 10 is 429496729, so 4294967290 and above are drawn again.
    do {
      v = xorshift128_draw32(s);
    } while (!(v / m < 0xFFFFFFFFu / m || 0xFFFFFFFFu % m == m - 1));
    r = v % m;
  }
  return static_cast<int>(static_cast<std::uint32_t>(lo) + r);
}

int random_int(int lo, int hi) { return random_int(global_xorshift128(), lo, hi); }

}  // namespace tobiro
