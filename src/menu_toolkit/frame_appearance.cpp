/*
 * Lays out a menu frame as textured quads and draws it. Build turns the content size, corner sizes
 * and insets into four quad sets in the frame's own coordinates: background, vertical edges,
 * horizontal edges and corners. Draw places those quads with the given position, scale and alpha,
 * so moving or fading a frame needs no rebuild, while SetSize marks it dirty when the size
 * changes. The blur drawn behind the frame takes its rectangle from the background quad, so Build
 * has to come before Draw.
 */
#include "menu_toolkit/frame_appearance.h"

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/render_guards.h"
#include "menu_toolkit/backdrop_blur.h"
#include "menu_toolkit/texture_alpha_guard.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cmath>

namespace menu2 {

// The scale is read once here; a later change of the game area's scale does not reach this frame
// by itself.
CFrameAppearance::CFrameAppearance(float w, float h)
    : width(w), height(h), scale(static_cast<float>(main_window::game_area.scale))
{
}

void CFrameAppearance::SetSize(float w, float h)
{
  if (dirty || width != w || height != h) {
    width = w;
    height = h;
    dirty = true;
  }
}

template <int N>
SQuadSet<N>::SQuadSet()
{
  // Each quad is two triangles over its own four vertices: quad 1 gets 4, 5, 6 and 6, 7, 4. This
  // relies on AddQuad storing corners clockwise from the top left.
  for (int q = 0; q < N; ++q) {
    const std::uint16_t b = static_cast<std::uint16_t>(4 * q);
    const std::uint16_t pattern[6] = {
        b, std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 2), std::uint16_t(b + 3), b};
    std::copy(pattern, pattern + 6, indices + 6 * q);
  }
  for (STexturedVertex& v : vertices) v = {0, 0, 0, 1.0f, 0xFFFFFFFFu, 0, 0};
}

template <int N>
void SQuadSet<N>::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
{
  // Quads beyond the set's capacity are dropped, which keeps the fixed arrays from overflowing.
  if (count >= N) return;
  D3DXVECTOR3* p = positions + 4 * count;
  STexturedVertex* v = vertices + 4 * count;
  p[0] = {x0, y0, 0};
  p[1] = {x1, y0, 0};
  p[2] = {x1, y1, 0};
  p[3] = {x0, y1, 0};
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) {
    v[i].color = 0xFFFFFFFFu;
    v[i].u = uv[i][0];
    v[i].v = uv[i][1];
  }
  ++count;
}

template <int N>
void SQuadSet<N>::Draw(SAppearanceParam& param)
{
  if (count == 0 || param.alpha <= 0.0f || !image || !image->texture) return;
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  device->SetTexture(0, image->texture);
  // Placed from the untouched positions on each draw, so transforms do not pile up from frame to
  // frame.
  TransformPositions(positions, vertices, count * 4, param.GetTransform());
  param.ApplyAlpha(vertices, count * 4);
  device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, uint32_t(count * 4), uint32_t(count * 2), indices,
                                 D3DFMT_INDEX16, vertices, sizeof(STexturedVertex));
}

// Gives the whole pixels the placed quads touch, rounding outwards: 9.5 to 20.5 becomes 9 to 21.
// It overwrites the placed vertices, which Draw computes again anyway. An empty or invisible set
// answers an empty rectangle, not the inverted starting one.
template <int N>
RECT SQuadSet<N>::PlacedBounds(SAppearanceParam& param)
{
  if (count == 0 || param.alpha <= 0.0f) return {0, 0, 0, 0};
  TransformPositions(positions, vertices, count * 4, param.GetTransform());
  RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int i = 0; i < count * 4; ++i) {
    r.left = std::min(r.left, static_cast<LONG>(std::floor(vertices[i].x)));
    r.top = std::min(r.top, static_cast<LONG>(std::floor(vertices[i].y)));
    r.right = std::max(r.right, static_cast<LONG>(std::ceil(vertices[i].x)));
    r.bottom = std::max(r.bottom, static_cast<LONG>(std::ceil(vertices[i].y)));
  }
  return r;
}

// The template bodies are in a .cpp, so a set of another size needs its own line here or it will
// not link.
template struct SQuadSet<1>;
template struct SQuadSet<2>;
template struct SQuadSet<4>;

namespace {

float image_width(const frame_texture_t& t) { return t ? float(t->image_width) : 0.0f; }
float image_height(const frame_texture_t& t) { return t ? float(t->image_height) : 0.0f; }
std::int32_t half_width(const frame_texture_t& t) { return t ? std::int32_t(t->image_width / 2) : 0; }
std::int32_t half_height(const frame_texture_t& t) { return t ? std::int32_t(t->image_height / 2) : 0; }
bool present(const frame_texture_t& t) { return t && t->texture; }

}  // namespace

CStandardFrameAppearance::CStandardFrameAppearance(float w, float h) : CFrameAppearance(w, h)
{
  background.image = GetFrameTexture(0);
  vertical_edges.image = GetFrameTexture(1);
  horizontal_edges.image = GetFrameTexture(2);
  corners.image = GetFrameTexture(3);
}

CStandardFrameAppearance::~CStandardFrameAppearance() = default;

// INT_MIN means unset. The frame's own size comes first, then a non-zero one from the main frame
// metrics; what is still INT_MIN is left for the caller to replace with half a picture.
CStandardFrameAppearance::SCornerSize CStandardFrameAppearance::GetCornerSize() const
{
  const SMainFrame& metrics = GetMainFrame();
  SCornerSize size{corner_width, corner_height};
  if (size.width == INT_MIN && metrics.corner_width != 0) size.width = metrics.corner_width;
  if (size.height == INT_MIN && metrics.corner_height != 0) size.height = metrics.corner_height;
  return size;
}

// Tells how far the background reaches past the content on each side: corner size less inset,
// scaled, with one pixel less at the left and top. Corner 16, inset 4 and scale 2 give 23 on the
// left and 24 on the right.
SFloatRect CStandardFrameAppearance::GetOuterOffsets() const
{
  const SMainFrame& metrics = GetMainFrame();
  SCornerSize c = GetCornerSize();
  // With no size set, the corner picture decides, then the edge picture of the same direction,
  // then 0.
  if (c.width == INT_MIN)
    c.width = present(corners.image)          ? half_width(corners.image)
              : present(vertical_edges.image) ? half_width(vertical_edges.image)
                                              : 0;
  if (c.height == INT_MIN)
    c.height = present(corners.image)            ? half_height(corners.image)
               : present(horizontal_edges.image) ? half_height(horizontal_edges.image)
                                                 : 0;
  auto pick = [](std::int32_t own, std::int32_t file) { return own != INT_MIN ? own : file; };
  const float l = float(pick(inset_left, metrics.inset_left)), t = float(pick(inset_top, metrics.inset_top));
  const float r = float(pick(inset_right, metrics.inset_right)), b = float(pick(inset_bottom, metrics.inset_bottom));
  return {(float(c.width) - l) * scale - 1.0f, (float(c.height) - t) * scale - 1.0f, (float(c.width) - r) * scale,
          (float(c.height) - b) * scale};
}

SFloatRect CStandardFrameAppearance::GetFrameArea(SAppearanceParam& param)
{
  const SFloatRect o = GetOuterOffsets();
  return param.TransformRect(-o.left, -o.top, width + o.left + o.right, height + o.top + o.bottom);
}

void CStandardFrameAppearance::Build()
{
  const float W = RoundHalfAway(width), H = RoundHalfAway(height);
  const float s = scale;
  const SFloatRect o = GetOuterOffsets();
  const SCornerSize c = GetCornerSize();
  // The sets are full after a build and AddQuad drops what does not fit, so a rebuild without
  // clearing would keep the old layout.
  background.Clear();
  vertical_edges.Clear();
  horizontal_edges.Clear();
  corners.Clear();

  const float TW = W + o.left + o.right, TH = H + o.top + o.bottom;
  if (present(background.image) && TW > 0 && TH > 0) {
    // Texture coordinates above 1 tile the picture: 256 pixels of a 64-pixel picture at scale 2
    // end at u = 2. The half-pixel shift lines texels up with Direct3D 9 pixel centres.
    background.AddQuad(SnapPixel(-o.left), SnapPixel(-o.top), RoundPixel(RoundPixel(-o.left) + TW) - 0.5f,
                       RoundPixel(RoundPixel(-o.top) + TH) - 0.5f, 0, 0, TW / (s * image_width(background.image)),
                       TH / (s * image_height(background.image)));
  }

  if (present(vertical_edges.image) && H > 0) {
    const float iw = image_width(vertical_edges.image);
    const float t = c.width != INT_MIN ? float(c.width) : float(half_width(vertical_edges.image));
    const float T = t * s, f = t / iw;
    // a is 0 for the left edge and 1 for the right. With a 32-pixel picture, t 16 and scale 2, the
    // left edge starts at -32 and takes u 0 to 0.5; the right one starts at W and takes 0.5 to 1.
    for (const float a : {0.0f, 1.0f}) {
      const float X = RoundPixel((a - 1) * T + a * W), Y = RoundPixel(0);
      vertical_edges.AddQuad(X - 0.5f, Y + 0.5f, RoundPixel(X + T) - 0.5f, RoundPixel(Y + H) - 0.5f, (1 - f) * a, 0,
                             (1 - f) * a + f, H / image_height(vertical_edges.image));
    }
  }

  if (present(horizontal_edges.image) && W > 0) {
    const float ih = image_height(horizontal_edges.image);
    const float t = c.height != INT_MIN ? float(c.height) : float(half_height(horizontal_edges.image));
    const float T = t * s, f = t / ih;
    // The same split turned round: b is 0 for the top edge, using the upper part of the picture,
    // and 1 for the bottom edge, using the lower part.
    for (const float b : {0.0f, 1.0f}) {
      const float X = RoundPixel(0), Y = RoundPixel((b - 1) * T + b * H);
      horizontal_edges.AddQuad(X + 0.5f, Y - 0.5f, RoundPixel(X + W) - 0.5f, RoundPixel(Y + T) - 0.5f, 0, (1 - f) * b,
                               W / image_width(horizontal_edges.image), (1 - f) * b + f);
    }
  }

  if (present(corners.image)) {
    const float cw = c.width != INT_MIN ? float(c.width) : float(half_width(corners.image));
    const float ch = c.height != INT_MIN ? float(c.height) : float(half_height(corners.image));
    const float CW = cw * s, CH = ch * s;
    const float fu = cw / image_width(corners.image), fv = ch / image_height(corners.image);
    const float ab[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The corners lie wholly outside the content, meeting the ends of the edges: with W 200 and CW
    // 32 they start at x -32 and 200.
    for (const auto& [a, b] : ab) {
      const float X = RoundPixel((a - 1) * CW + a * W), Y = RoundPixel((b - 1) * CH + b * H);
      corners.AddQuad(X - 0.5f, Y - 0.5f, RoundPixel(CW + X) - 0.5f, RoundPixel(CH + Y) - 0.5f, (1 - fu) * a,
                      (1 - fv) * b, (1 - fu) * a + fu, (1 - fv) * b + fv);
    }
  }
}

bool CStandardFrameAppearance::Draw(SAppearanceParam& given)
{
  // Background and edges tile by coordinates above 1, which clamping would smear into their last
  // texel.
  CSamplerStateGuard<D3DSAMP_ADDRESSU> address_u(D3DTADDRESS_WRAP);
  CSamplerStateGuard<D3DSAMP_ADDRESSV> address_v(D3DTADDRESS_WRAP);
  texture_alpha_guard_t texture_alpha;
  if (IDirect3DDevice9Ex* device = d3d_device()) device->SetFVF(kTexturedFvf);
  // Only a combined scale of exactly 1 maps texels to pixels one to one; any other is smoothed.
  // The background is drawn before this filter is set and uses the one already in force.
  const bool filtered = given.scale * scale != 1.0f;
  SAppearanceParam faded;
  SAppearanceParam* param = &given;
  // The fade goes into a copy, so the caller's parameters stay as given: alpha 0.5 with factor 0.5
  // draws at 0.25.
  if (alpha_factor != 1.0f) {
    faded.x = given.x;
    faded.y = given.y;
    faded.scale = given.scale;
    faded.alpha = given.alpha * alpha_factor;
    param = &faded;
  }
  // The blur comes first so that the background blends over it, and it gets the same faded alpha.
  if (blur_backdrop && !skip_blur) {
    const RECT r = background.PlacedBounds(*param);
    draw_bokeh(blur_holder, r, param->alpha);
  }
  background.Draw(*param);
  CFilterGuard filter(filtered ? D3DTEXF_LINEAR : D3DTEXF_POINT);
  vertical_edges.Draw(*param);
  horizontal_edges.Draw(*param);
  corners.Draw(*param);
  return true;
}

}  // namespace menu2
