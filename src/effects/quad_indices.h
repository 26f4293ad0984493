#pragma once
// The index list every batch of billboard quads is drawn with: quad q
// (base b = 4q) is the triangles (b, b+1, b+2) and (b+2, b+1, b+3).
#include <cstdint>

namespace tobiro::effects {

inline constexpr uint32_t kBatchQuads = 256;
inline constexpr uint32_t kBatchVertices = kBatchQuads * 4;

// kBatchQuads * 6 indices, built on first use.
const uint16_t* billboard_index_list();

}  // namespace tobiro::effects
