#include "game_data/store/xorshift.h"

#include <bit>

namespace tobiro::Xorshift {

void xorshift_t<64>::reseed()
{
  std::uint32_t seed[4];
  SeedRandomWords(seed);
  words[1] = seed[0];
  words[0] = seed[1];
}

void xorshift128_seed(xorshift128_state_t& state)
{
  std::uint32_t seed[4];
  SeedRandomWords(seed);
  state = {seed[0], seed[1], seed[2], seed[3]};
}

std::uint32_t xorshift128_derive_word(xorshift128_state_t& s)
{
  s.x = std::rotl(s.x - 1, 1);
  s.y = s.y + 1;
  s.z = s.z - 1;
  s.w = std::rotr(s.w + 1, 1);
  // A zero word would stall the generator: take the other three, or the
  // word's standard initial value.
  if (s.x == 0) s.x = (s.y ^ s.z ^ s.w) != 0 ? s.y ^ s.z ^ s.w : 123456789u;
  if (s.y == 0) s.y = (s.x ^ s.z ^ s.w) != 0 ? s.x ^ s.z ^ s.w : 362436069u;
  if (s.z == 0) s.z = (s.x ^ s.y ^ s.w) != 0 ? s.x ^ s.y ^ s.w : 521288629u;
  if (s.w == 0) s.w = (s.x ^ s.y ^ s.z) != 0 ? s.x ^ s.y ^ s.z : 88675123u;
  return s.x;
}

}  // namespace tobiro::Xorshift
