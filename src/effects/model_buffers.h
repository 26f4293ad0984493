#pragma once
// The device buffers of a procedural effect model: one vertex buffer and one
// 16-bit index buffer in the default pool, each resized by making a new
// buffer and copying what fits of the old one.
#include <cstdint>

#include "platform/d3d9.h"

namespace tobiro::effects {

// The vertex of an effect model: position, diffuse colour, one texture pair.
struct model_vertex_t {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
inline constexpr uint32_t kModelFvf = 0x142;
inline constexpr uint32_t kModelVertexSize = sizeof(model_vertex_t);

template <class Interface>
class CBuffer {
 public:
  CBuffer(uint32_t format_, uint32_t element_size_) : format(format_), element_size(element_size_) {}
  virtual ~CBuffer();
  CBuffer(const CBuffer&) = delete;
  CBuffer& operator=(const CBuffer&) = delete;
  // A new device buffer for `count` elements, or null.
  virtual Interface* Create(uint32_t count) = 0;
  // An equal count keeps the buffer, 0 releases it; otherwise a new buffer
  // takes what fits of the old one. False (the old buffer kept) when the
  // new one cannot be made or filled.
  bool Resize(uint32_t count);

  Interface* buffer = nullptr;
  uint32_t count = 0;
  uint32_t format;
  uint32_t element_size;
};

class CBasicVertexBuffer : public CBuffer<IDirect3DVertexBuffer9> {
 public:
  CBasicVertexBuffer() : CBuffer(kModelFvf, kModelVertexSize) {}
  IDirect3DVertexBuffer9* Create(uint32_t count) override;
};

class CBasicIndexBuffer : public CBuffer<IDirect3DIndexBuffer9> {
 public:
  CBasicIndexBuffer() : CBuffer(D3DFMT_INDEX16, 2) {}
  IDirect3DIndexBuffer9* Create(uint32_t count) override;
};

struct ModelBuffers {
  D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
  CBasicVertexBuffer vertices;
  CBasicIndexBuffer indices;
};

}  // namespace tobiro::effects
