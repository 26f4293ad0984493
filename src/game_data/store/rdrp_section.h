// The two streak-limited random streams ("rdrp") the battle draws from when
// it places a floor's initial items: each remembers its generator state,
// its last outcome and how many draws in a row gave it.
#pragma once

#include <array>
#include <cstdint>

#include "game_data/store/lazy_section.h"
#include "game_data/store/xorshift.h"

namespace tobiro::data {

struct streak_stream_t {
  Xorshift::xorshift_t<64> state;
  bool last_outcome = false;
  std::int32_t run_length = 0;
};

using streak_streams_t = std::array<streak_stream_t, 2>;

struct rdrp_codec {
  using value_type = streak_streams_t;
  // Both states reseeded, outcomes and run lengths cleared.
  static void reset(value_type& v);
  static void decode(const tdx_value_t& root, value_type& v);
  static section_bytes_t encode(const value_type& v);
};

}  // namespace tobiro::data
