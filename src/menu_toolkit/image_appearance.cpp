/*
 * Draws a cut-out of an image as a fan of two triangles, and makes an arrow button from three such
 * cut-outs. SetImage takes over the texture and works out the pixel-to-texture factors, Build
 * turns the position and rectangle into four corners, and Draw transforms and submits them. The
 * corners are derived data, so code that changes x, y or rect sets dirty as well.
 */
#include "menu_toolkit/image_appearance.h"

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "menu_toolkit/texture_alpha_guard.h"

#include <algorithm>
#include <cfloat>

namespace menu2 {

CImageAppearance::CImageAppearance()
{
  for (STexturedVertex& v : vertices) v = {0, 0, 0, 1.0f, 0xFFFFFFFFu, 0, 0};
}

CImageAppearance::~CImageAppearance() { ReleaseImage(); }

void CImageAppearance::ReleaseImage()
{
  if (texture) texture->Release();
  texture = nullptr;
  image.reset();
}

bool CImageAppearance::SetImage(const frame_texture_t& given, const SFloatRect* source)
{
  if (!given || !given->texture) {
    whole_image = true;
    rect = {0, 0, 0, 0};
    u_factor = v_factor = 1.0f;
    if (given && texture) {
      texture->Release();
      texture = nullptr;
    }
    return false;
  }
  // The new reference is taken before the old one is dropped, so setting the same image again
  // cannot release its last reference in between.
  given->texture->AddRef();
  if (texture) texture->Release();
  texture = given->texture;
  image = given;
  const D3DTexture& t = *given;
  // Converts image pixels to texture coordinates. A 1024-pixel image stored in 256 texels of a
  // 512-wide texture gives 0.5 / 1024, so pixel 1024 lands on u = 0.5. FLT_MIN keeps the factor
  // above zero.
  u_factor = std::max(FLT_MIN, (float(t.content_width) / float(t.width)) / float(t.image_width));
  v_factor = std::max(FLT_MIN, (float(t.content_height) / float(t.height)) / float(t.image_height));
  dirty = true;
  whole_image = source == nullptr;
  rect = source ? *source : SFloatRect{0, 0, float(t.image_width), float(t.image_height)};
  return true;
}

void CImageAppearance::Build()
{
  if (!texture) return;
  const float X = RoundPixel(x), Y = RoundPixel(y);
  // Direct3D 9 puts pixel centres on whole coordinates, so the half-pixel shift lines texels up
  // with pixels. With x = 10 and a 32-pixel rectangle the quad runs from 9.5 to 41.5.
  const float x0 = X - 0.5f, x1 = RoundPixel((rect.right - rect.left) + X) - 0.5f;
  const float y0 = Y - 0.5f, y1 = RoundPixel((rect.bottom - rect.top) + Y) - 0.5f;
  positions[0] = {x0, y0, 0};
  positions[1] = {x1, y0, 0};
  positions[2] = {x1, y1, 0};
  positions[3] = {x0, y1, 0};
  const float u0 = u_factor * rect.left, u1 = u_factor * rect.right;
  const float v0 = v_factor * rect.top, v1 = v_factor * rect.bottom;
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) vertices[i] = {0, 0, 0, 1.0f, 0xFFFFFFFFu, uv[i][0], uv[i][1]};
}

bool CImageAppearance::Draw(SAppearanceParam& param)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!texture || param.alpha <= 0.0f || !device) return false;
  texture_alpha_guard_t texture_alpha;
  device->SetFVF(kTexturedFvf);
  device->SetTexture(0, texture);
  TransformPositions(positions, vertices, 4, param.GetTransform());
  param.ApplyAlpha(vertices, 4);
  return SUCCEEDED(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, vertices, sizeof(STexturedVertex)));
}

bool CStandardButtonAppearance::Draw(SAppearanceParam& param)
{
  CImageAppearance& shown = images[std::clamp(state, 0, 2)];
  return DrawAppearance(shown, param);
}

SFloatRect CStandardButtonAppearance::GetArea(SAppearanceParam& param)
{
  // The first image stands for the button in every state, so the small shifts of the other two do
  // not move the area that is hit.
  const CImageAppearance& i = images[0];
  return param.TransformRect(i.x, i.y, i.rect.right - i.rect.left, i.rect.bottom - i.rect.top);
}

bool CStandardButtonAppearance::HitTest(float px, float py, SAppearanceParam& param)
{
  return HitRect(GetArea(param), px, py);
}

void CStandardButtonAppearance::SetDirection(std::int32_t direction)
{
  if (direction < 0 || direction > 3) return;
  const frame_texture_t image = GetFrameTexture(direction == 0 || direction == 2 ? 4 : 5);
  // Without a usable image the button keeps its earlier pictures and placement.
  if (!image || !image->texture) return;
  const float h = float(image->image_height);
  const float hw = float(image->image_width / 2), hh = float(image->image_height / 2);
  // Up and down use the lower right and lower left quarters of image 4, left and right the halves
  // of image 5. Cells stay one pixel inside their part: in a 64x64 image, up is 33,33 to 63,63.
  SFloatRect cell{};
  switch (direction) {
    case 0:
      cell = {hw + 1, hh + 1, hw + 1 + hw - 2, hh + 1 + hh - 2};
      break;
    case 2:
      cell = {1, hh + 1, 1 + hw - 2, hh + 1 + hh - 2};
      break;
    case 1:
      cell = {1, 1, 1 + hw - 2, h - 1};
      break;
    default:
      cell = {hw + 1, 1, hw + 1 + hw - 2, h - 1};
      break;
  }
  for (CImageAppearance& i : images) {
    i.dirty = true;
    const SFloatRect kept = i.rect;
    if (!i.SetImage(image, i.whole_image ? nullptr : &kept)) i.ReleaseImage();
    // SetImage has just written both fields, so the cell must be stored after it.
    i.whole_image = false;
    i.rect = cell;
  }
  // Centres the cell on the button's origin and nudges the other two states. A 30x30 cell sits at
  // -15,-15, then at -14,-13 and -16,-17.
  const float ox = -(cell.right - cell.left) * 0.5f, oy = -(cell.bottom - cell.top) * 0.5f;
  const float placed[3][2] = {{ox, oy}, {ox + 1, oy + 2}, {ox - 1, oy - 2}};
  for (int k = 0; k < 3; ++k) {
    CImageAppearance& i = images[k];
    if (i.x != placed[k][0] || i.y != placed[k][1]) {
      i.x = placed[k][0];
      i.y = placed[k][1];
      i.dirty = true;
    }
  }
}

}  // namespace menu2
