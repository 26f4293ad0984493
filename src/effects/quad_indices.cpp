/*
 * Fills the shared index table once, in a function-local static, so the returned pointer stays
 * valid until the program exits.
 */
#include "effects/quad_indices.h"

#include <array>
#include <cstring>

namespace tobiro::effects {

const uint16_t* billboard_index_list()
{
  static const std::array<uint16_t, kBatchQuads* 6> indices = [] {
    std::array<uint16_t, kBatchQuads * 6> list{};
    for (uint32_t q = 0; q < kBatchQuads; ++q) {
      // The last base is 255 * 4 = 1020, so the largest index is 1023 and fits 16 bits.
      const uint16_t b = uint16_t(q * 4);
      const uint16_t quad[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
      std::memcpy(&list[q * 6], quad, sizeof quad);
    }
    return list;
  }();
  return indices.data();
}

}  // namespace tobiro::effects
