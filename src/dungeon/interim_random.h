// Stand-in for the foundation's xorshift128 until it lands.
#pragma once

#include <cstdint>

namespace tobiro {

struct xorshift128_t {
  std::uint32_t x, y, z, w;
};

xorshift128_t& global_xorshift128();
std::uint32_t xorshift128_draw32(xorshift128_t& s);
int random_int(xorshift128_t& s, int lo, int hi);
int random_int(int lo, int hi);

}  // namespace tobiro
