#pragma once
// Appearances: small drawable parts of menus (frames, buttons, scroll bars,
// images, cursors). Each builds its vertices once when dirty and draws them
// every frame under a placement: position, uniform scale and opacity.
#include "platform/d3d9_types.h"
#include "platform/d3dx9_math.h"

#include <cstdint>

namespace menu2 {

// Pre-transformed vertices in back-buffer pixels.
struct STexturedVertex {
  float x, y, z, rhw;
  std::uint32_t color;
  float u, v;
};
struct SPlainVertex {
  float x, y, z, rhw;
  std::uint32_t color;
};
inline constexpr std::uint32_t kTexturedFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
inline constexpr std::uint32_t kPlainFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

// trunc(v + 0.5) as float: the whole pixel a coordinate lands on.
inline float RoundPixel(float v) { return static_cast<float>(static_cast<std::int32_t>(v + 0.5f)); }
// The pixel's edge, where texel centres meet pixel centres.
inline float SnapPixel(float v) { return RoundPixel(v) - 0.5f; }
// Nearest whole value, halves away from zero.
float RoundHalfAway(float v);

struct SFloatRect {
  float left, top, right, bottom;
};

// The placement of one draw.
struct SAppearanceParam {
  float x = 0.0f, y = 0.0f;
  float scale = 1.0f;
  float alpha = 1.0f;
  // The cached placement matrix; an owner that changes the fields above
  // sets it back to null.
  const D3DXMATRIX* transform = nullptr;
  D3DXMATRIX matrix;

  const D3DXMATRIX* GetTransform();
  bool IsIdentity() { return GetTransform() == identity(); }
  // (ox, oy, ox + w, oy + h), its two corners transformed when placed.
  SFloatRect TransformRect(float ox, float oy, float w, float h);
  // White with the placement's opacity in every vertex colour.
  template <class Vertex>
  void ApplyAlpha(Vertex* vertices, int count) const
  {
    const std::uint32_t c = AlphaColor();
    for (int i = 0; i < count; ++i) vertices[i].color = c;
  }
  std::uint32_t AlphaColor() const;
  static const D3DXMATRIX* identity();
};

// Transforms points given as (x, y, z) with z = 0 into vertex positions.
template <class Vertex>
void TransformPositions(const D3DXVECTOR3* positions, Vertex* vertices, int count, const D3DXMATRIX* m)
{
  for (int i = 0; i < count; ++i) {
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &positions[i], m);
    vertices[i].x = p.x;
    vertices[i].y = p.y;
    vertices[i].z = p.z;
  }
}

class CAppearance {
 public:
  CAppearance();
  virtual ~CAppearance();
  CAppearance(const CAppearance&) = delete;
  CAppearance& operator=(const CAppearance&) = delete;

  virtual void Build() = 0;
  virtual bool Draw(SAppearanceParam& param) = 0;

  std::int32_t id;
  bool dirty = true;
};

// The owner's protocol: rebuild when dirty, then draw.
bool DrawAppearance(CAppearance& appearance, SAppearanceParam& param);

// Stores `value` in `field` and marks dirty when it changed.
template <class T>
void SetAndMark(T& field, const T& value, bool& dirty)
{
  if (dirty || field != value) {
    field = value;
    dirty = true;
  }
}

}  // namespace menu2
