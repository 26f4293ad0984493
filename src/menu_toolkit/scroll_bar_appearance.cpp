/*
 * Places, hit-tests and draws a scroll bar thumb made of up to three textured quads. Build lays
 * the quads out along a vertical bar and turns them for a horizontal one; Draw then applies the
 * caller's transform and alpha. The hit areas are computed afresh from the current position,
 * fraction and length, whereas the drawn quads change only with the next Build. Both rest on
 * ThumbStart and the same cached orientation matrix.
 */
#include "menu_toolkit/scroll_bar_appearance.h"

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "menu_toolkit/image_appearance.h"
#include "menu_toolkit/texture_alpha_guard.h"

#include <algorithm>
#include <array>

namespace menu2 {

namespace {

const std::uint16_t* three_quad_indices()
{
  // Built once and kept for the whole run, so the returned pointer stays valid. The second quad,
  // for example, gets 4, 5, 6, 6, 7, 4.
  static const auto indices = [] {
    std::array<std::uint16_t, 18> list{};
    for (int q = 0; q < 3; ++q) {
      const int b = 4 * q;
      const int pattern[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
      for (int k = 0; k < 6; ++k) list[size_t(6 * q + k)] = std::uint16_t(pattern[k]);
    }
    return list;
  }();
  return indices.data();
}

}  // namespace

bool CScrollBarAppearance::HitThumb(float x, float y, SAppearanceParam& p) { return HitRect(GetThumbArea(p), x, y); }
bool CScrollBarAppearance::HitBar(float x, float y, SAppearanceParam& p) { return HitRect(GetBarArea(p), x, y); }
bool CScrollBarAppearance::HitBefore(float x, float y, SAppearanceParam& p) { return HitRect(GetBeforeArea(p), x, y); }
bool CScrollBarAppearance::HitAfter(float x, float y, SAppearanceParam& p) { return HitRect(GetAfterArea(p), x, y); }

// Until Build has run, quad_count is 0 and Draw returns before it reads the still unset positions.
CStandardScrollBarAppearance::CStandardScrollBarAppearance(std::int32_t orient, float len, float ox, float oy, float a0,
                                                           float a1, float a2, float a3)
    : orientation(orient), length(len), offset_x(ox), offset_y(oy), margins{a0, a1, a2, a3}, image(GetFrameTexture(4))
{
  three_quad_indices();
  for (STexturedVertex& v : vertices) v = {0, 0, 0, 1.0f, 0xFFFFFFFFu, 0, 0};
}

float CStandardScrollBarAppearance::ThumbStart() const
{
  // The thumb travels over what its own length leaves free: length 200, fraction 0.25 and position
  // 50 of 0 to 100 give 50 * 150 / 100 = 75, so it spans 75 to 125.
  return float(position - minimum) * (length - length * fraction) / float(maximum - minimum);
}

void CStandardScrollBarAppearance::UpdateOrientation()
{
  // Code that changes orientation later must set orientation_dirty too, or the old matrix stays in
  // use. The turn maps (0, 100) to (100, 0), so distance along the bar runs to the right.
  if (!orientation_dirty) return;
  orientation_dirty = false;
  if (orientation == 1)
    D3DXMatrixRotationZ(&orientation_matrix, -1.5707964f);
  else
    D3DXMatrixIdentity(&orientation_matrix);
}

SFloatRect CStandardScrollBarAppearance::Area(float from, float to, SAppearanceParam& param)
{
  const float hw = image ? float(image->image_width) / 2 : 8.0f;
  UpdateOrientation();
  D3DXMATRIX m;
  D3DXMatrixMultiply(&m, &orientation_matrix, param.GetTransform());
  const D3DXVECTOR3 corners[2] = {{-hw * margins[0], from, 0}, {hw * margins[2], to, 0}};
  D3DXVECTOR3 a, b;
  D3DXVec3TransformCoord(&a, &corners[0], &m);
  D3DXVec3TransformCoord(&b, &corners[1], &m);
  // Turning can swap which corner is smaller, hence the sorting: (-8, 0) and (8, 100) turn into
  // (0, 8) and (100, -8), giving 0, -8, 100, 8 under an identity transform.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

namespace {
float half_height(const frame_texture_t& image) { return image ? float(image->image_height) / 2 : 8.0f; }
}  // namespace

// The before, thumb and after areas meet without gaps and together cover the bar area. With a half
// height of 16, margins of 0.5, length 200 and a thumb from 75 to 125, they are -8 to 67, 67 to
// 133 and 133 to 208.
SFloatRect CStandardScrollBarAppearance::GetThumbArea(SAppearanceParam& param)
{
  const float hh = half_height(image), S = ThumbStart();
  return Area(S - hh * margins[1], S + length * fraction + hh * margins[3], param);
}

SFloatRect CStandardScrollBarAppearance::GetBarArea(SAppearanceParam& param)
{
  const float hh = half_height(image);
  return Area(-hh * margins[1], length + hh * margins[3], param);
}

SFloatRect CStandardScrollBarAppearance::GetBeforeArea(SAppearanceParam& param)
{
  const float hh = half_height(image);
  return Area(-hh * margins[1], ThumbStart() - hh * margins[1], param);
}

SFloatRect CStandardScrollBarAppearance::GetAfterArea(SAppearanceParam& param)
{
  const float hh = half_height(image);
  return Area(ThumbStart() + length * fraction + hh * margins[3], length + hh * margins[3], param);
}

void CStandardScrollBarAppearance::AddQuad(float x0, float start, float width, float height, float us, float vs,
                                           float du, float dv)
{
  D3DXVECTOR3* p = positions + 4 * quad_count;
  STexturedVertex* v = vertices + 4 * quad_count;
  // Both edges are rounded to whole pixels and then shifted by half a pixel, which lines texels up
  // with pixels in Direct3D 9. The arrays hold three quads, so quad_count must be below 3 on
  // entry.
  const float X = RoundPixel(x0), Y = RoundPixel(start + offset_y);
  const float left = X - 0.5f, right = RoundPixel(X + width) - 0.5f;
  const float top = Y - 0.5f, bottom = RoundPixel(Y + height) - 0.5f;
  p[0] = {left, top, 0};
  p[1] = {right, top, 0};
  p[2] = {right, bottom, 0};
  p[3] = {left, bottom, 0};
  const float uv[4][2] = {{us, vs}, {us + du, vs}, {us + du, vs + dv}, {us, vs + dv}};
  for (int i = 0; i < 4; ++i) v[i] = {0, 0, 0, 1.0f, 0xFFFFFFFFu, uv[i][0], uv[i][1]};
  ++quad_count;
}

void CStandardScrollBarAppearance::Build()
{
  quad_count = 0;
  // Leaves no quads, which makes Draw return false without touching the image.
  if (!image || !image->texture) return;
  const float IW = float(image->image_width), IH = float(image->image_height);
  const float x0 = offset_x - float(static_cast<std::int32_t>(IW * 0.25f));
  const float width = IW / 2;
  const float S = ThumbStart();
  const float thumb = length * fraction;
  const std::int32_t t = static_cast<std::int32_t>(thumb + 0.5f);
  const bool body = thumb > 0 && t > 0;
  if (body) {
    // The body samples at most 30 texels of a 64 high image: a thumb of 50 stretches them, while
    // one of 20 uses 21.
    const float strip = float(static_cast<std::int32_t>(IH / 2 - 2 + 0.5f - 1)) / IH;
    AddQuad(x0, S, width, float(t), 0.5f, 1 / IH, 0.5f, std::min(strip, float(t) / IH) + 1 / IH);
  }
  // The caps lie outside the thumb's span, each a quarter of the image height long. Without a body
  // they meet at S.
  AddQuad(x0, S - IH / 4, width, IH / 4, 0, 0, 0.5f, 0.25f);
  AddQuad(x0, body ? S + float(t) : S, width, IH / 4, 0, 0.25f, 0.5f, 0.25f);
  UpdateOrientation();
  for (int i = 0; i < quad_count * 4; ++i) {
    const D3DXVECTOR3 local = positions[i];
    D3DXVec3TransformCoord(&positions[i], &local, &orientation_matrix);
  }
}

bool CStandardScrollBarAppearance::Draw(SAppearanceParam& param)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (quad_count == 0 || param.alpha <= 0.0f || !device) return false;
  texture_alpha_guard_t texture_alpha;
  device->SetTexture(0, image->texture);
  device->SetFVF(kTexturedFvf);
  // The local positions stay unchanged and the vertices are written from them on each draw, so
  // transforms do not add up over frames.
  TransformPositions(positions, vertices, quad_count * 4, param.GetTransform());
  param.ApplyAlpha(vertices, quad_count * 4);
  // Without a body there are 8 vertices and 4 triangles, which use just the first 12 of the 18
  // indices.
  return SUCCEEDED(device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, uint32_t(quad_count * 4),
                                                  uint32_t(quad_count * 2), three_quad_indices(), D3DFMT_INDEX16,
                                                  vertices, sizeof(STexturedVertex)));
}

}  // namespace menu2
