// The xorshift generator values every random stream of the game data is
// built on. Plain values: the owner decides where the state lives.
#pragma once

#include <cstdint>

#include "foundation/random.h"

namespace tobiro::Xorshift {

template <unsigned Bits>
struct xorshift_t;

template <>
struct xorshift_t<32> {
  std::uint32_t state = 0;

  void step() { xorshift32_step(state); }
  void discard(std::uint64_t n)
  {
    for (; n != 0; --n) step();
  }
};

template <>
struct xorshift_t<64> {
  std::uint32_t words[2] = {0, 0};  // low word first

  std::uint64_t value() const { return (std::uint64_t{words[1]} << 32) | words[0]; }
  void set(std::uint64_t v)
  {
    words[0] = static_cast<std::uint32_t>(v);
    words[1] = static_cast<std::uint32_t>(v >> 32);
  }
  void step()
  {
    std::uint64_t x = value();
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    set(x);
  }
  void discard(std::uint64_t n)
  {
    for (; n != 0; --n) step();
  }
  // Steps once and gives the low word of the new state.
  std::uint32_t operator()()
  {
    step();
    return words[0];
  }
  // From the global seed source: the first word becomes the high half.
  void reseed();
};

// Seeds a 128-bit state from the global seed source.
void xorshift128_seed(xorshift128_state_t& state);

// Derives one word from a 128-bit state, changing the state.
std::uint32_t xorshift128_derive_word(xorshift128_state_t& state);

}  // namespace tobiro::Xorshift
