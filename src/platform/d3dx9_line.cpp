/*
 * Turns polylines into triangles already in screen space and hands them to the device in one
 * indexed draw. Begin saves the device's states and sets the line's own, the draw methods only
 * gather vertices and indices through add_band, and End flushes these before it restores the
 * states. A draw made with no Begin open wraps itself in its own pair, so both routes share one
 * path. DrawTransform also cuts each segment in clip space first, because its divide by w needs a
 * positive w.
 */
#include "platform/d3dx9_line.h"

#include <algorithm>
#include <cmath>

namespace {

// Must match the layout of band_vertex: four position floats, then the colour.
constexpr uint32_t kLineFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

// Render states the line sets while it draws and puts back at its end.
struct line_state {
  D3DRENDERSTATETYPE state;
  uint32_t value;
};
// Begin and End walk this table in step with saved_states_ and states_read_, so its length must
// equal kSavedStates.
constexpr line_state kLineStates[] = {{D3DRS_ALPHABLENDENABLE, TRUE},
                                      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                      {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                                      {D3DRS_CULLMODE, D3DCULL_NONE}};

struct clip_point {
  float x, y, z, w;
};

// Leaves out the divide by w, since clip_depth compares the undivided z and w.
clip_point to_clip(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
  return {v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42,
          v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43, v.x * m._14 + v.y * m._24 + v.z * m._34 + m._44};
}

clip_point lerp(const clip_point& a, const clip_point& b, float t)
{
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// Cuts the segment to 0 <= z <= w; false when nothing of it is left.
bool clip_depth(clip_point& a, clip_point& b)
{
  // The part kept runs from t0 to t1. With a.z = -1 and b.z = 3 the near plane gives t0 = -1 / (-1
  // - 3) = 0.25.
  float t0 = 0.0f, t1 = 1.0f;
  // Signed distances to the near plane (z) and the far plane (w - z).
  const float planes[2][2] = {{a.z, b.z}, {a.w - a.z, b.w - b.z}};
  for (const auto& d : planes) {
    // Written as "not >= 0" so that a NaN distance counts as outside too.
    if (!(d[0] >= 0.0f) && !(d[1] >= 0.0f)) return false;
    if (d[0] < 0.0f) t0 = std::max(t0, d[0] / (d[0] - d[1]));
    if (d[1] < 0.0f) t1 = std::min(t1, d[0] / (d[0] - d[1]));
  }
  if (t0 > t1) return false;
  // Both cuts are measured along the uncut segment, so the old a is kept for the second lerp.
  const clip_point a0 = a;
  a = lerp(a0, b, t0);
  b = lerp(a0, b, t1);
  return a.w > 0.0f && b.w > 0.0f;
}

}  // namespace

HRESULT ID3DXLine::SetWidth(float width)
{
  // The negated test refuses NaN as well as zero and negative widths; the old width then stays.
  if (!(width > 0.0f)) return D3DERR_INVALIDCALL;
  width_ = width;
  return S_OK;
}

HRESULT ID3DXLine::SetAntialias(BOOL on)
{
  antialias_ = on != FALSE;
  return S_OK;
}

HRESULT ID3DXLine::OnLostDevice()
{
  lost_ = true;
  return S_OK;
}

HRESULT ID3DXLine::OnResetDevice()
{
  lost_ = false;
  return S_OK;
}

HRESULT ID3DXLine::Begin()
{
  if (!device_ || lost_ || begun_) return D3DERR_INVALIDCALL;
  for (int i = 0; i < kSavedStates; ++i) {
    // A state that can't be read is still set, but End then has no value to put back.
    states_read_[i] = SUCCEEDED(device_->GetRenderState(kLineStates[i].state, &saved_states_[i]));
    device_->SetRenderState(kLineStates[i].state, kLineStates[i].value);
  }
  saved_texture_ = nullptr;
  texture_read_ = SUCCEEDED(device_->GetTexture(0, &saved_texture_));
  fvf_read_ = SUCCEEDED(device_->GetFVF(&saved_fvf_));
  device_->SetTexture(0, nullptr);
  device_->SetFVF(kLineFvf);
  begun_ = true;
  return S_OK;
}

HRESULT ID3DXLine::End()
{
  if (!begun_) return D3DERR_INVALIDCALL;
  // The bands must be drawn while the line's states are still set.
  flush();
  begun_ = false;
  if (fvf_read_) device_->SetFVF(saved_fvf_);
  if (texture_read_) device_->SetTexture(0, saved_texture_);
  // GetTexture added a reference to the texture, which is given back here.
  if (saved_texture_) saved_texture_->Release();
  saved_texture_ = nullptr;
  for (int i = 0; i < kSavedStates; ++i)
    if (states_read_[i]) device_->SetRenderState(kLineStates[i].state, saved_states_[i]);
  return S_OK;
}

void ID3DXLine::add_band(const band_end& a, const band_end& b, D3DCOLOR colour)
{
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A segment without length has no direction to build a normal from.
  if (!(length > 0.0f)) return;
  // Three strips side by side across the band, its outer ones fading to
  // transparent when antialiased, so that the edge pixels blend.
  const float half = width_ / 2.0f;
  // An antialiased width of 3 gives inner 1 and outer 2, so each edge fades over one pixel.
  const float inner = antialias_ ? std::max(half - 0.5f, 0.0f) : half;
  const float outer = antialias_ ? half + 0.5f : half;
  const D3DCOLOR edge = antialias_ ? colour & 0x00FFFFFFu : colour;
  const float offsets[4] = {-outer, -inner, inner, outer};
  const D3DCOLOR colours[4] = {edge, colour, colour, edge};
  const float nx = -dy / length, ny = dx / length;
  // The strips share their edges' vertices, so that the device shades eight
  // vertices a band rather than eighteen.
  const uint32_t first = uint32_t(bands_.size());
  // Vertices go in as pairs, a's side then b's, which is the order the indices below count on.
  for (int k = 0; k < 4; ++k) {
    bands_.push_back({a.x + nx * offsets[k], a.y + ny * offsets[k], a.z, a.rhw, colours[k]});
    bands_.push_back({b.x + nx * offsets[k], b.y + ny * offsets[k], b.z, b.rhw, colours[k]});
  }
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t a0 = first + k * 2, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
    band_indices_.insert(band_indices_.end(), {a0, a1, b0, b0, a1, b1});
  }
}

void ID3DXLine::flush()
{
  if (!band_indices_.empty())
    device_->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, uint32_t(bands_.size()), uint32_t(band_indices_.size() / 3),
                                    band_indices_.data(), D3DFMT_INDEX32, bands_.data(), sizeof(band_vertex));
  bands_.clear();
  band_indices_.clear();
}

HRESULT ID3DXLine::Draw(const D3DXVECTOR2* points, uint32_t count, D3DCOLOR colour)
{
  if (!device_ || !points || count < 2 || lost_) return D3DERR_INVALIDCALL;
  const bool own = !begun_;
  if (own) Begin();
  for (uint32_t i = 0; i + 1 < count; ++i)
    add_band({points[i].x, points[i].y, 0.0f, 1.0f}, {points[i + 1].x, points[i + 1].y, 0.0f, 1.0f}, colour);
  if (own) End();
  return S_OK;
}

HRESULT ID3DXLine::DrawTransform(const D3DXVECTOR3* points, uint32_t count, const D3DXMATRIX* transform,
                                 D3DCOLOR colour)
{
  if (!device_ || !points || !transform || count < 2 || lost_) return D3DERR_INVALIDCALL;
  D3DVIEWPORT9 vp{};
  // Asked before Begin, so that a failure leaves no states changed.
  if (FAILED(device_->GetViewport(&vp))) return D3DERR_INVALIDCALL;
  const auto to_screen = [&](const clip_point& c) {
    const float rhw = 1.0f / c.w;
    // Clip y points up and screen y down, hence the minus for y.
    return band_end{float(vp.X) + (1.0f + c.x * rhw) * float(vp.Width) * 0.5f,
                    float(vp.Y) + (1.0f - c.y * rhw) * float(vp.Height) * 0.5f,
                    vp.MinZ + c.z * rhw * (vp.MaxZ - vp.MinZ), rhw};
  };
  const bool own = !begun_;
  if (own) Begin();
  for (uint32_t i = 0; i + 1 < count; ++i) {
    clip_point a = to_clip(points[i], *transform), b = to_clip(points[i + 1], *transform);
    if (clip_depth(a, b)) add_band(to_screen(a), to_screen(b), colour);
  }
  if (own) End();
  return S_OK;
}

HRESULT D3DXCreateLine(IDirect3DDevice9Ex* device, ID3DXLine** out)
{
  if (!device || !out) return D3DERR_INVALIDCALL;
  *out = new ID3DXLine(device);
  return S_OK;
}
