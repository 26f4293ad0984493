#include "platform/d3dx9_line.h"

#include <algorithm>
#include <cmath>

namespace {

struct line_vertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
};
constexpr uint32_t kLineFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

// Render states the line sets for its draw and puts back after it.
struct saved_state {
  D3DRENDERSTATETYPE state;
  uint32_t value;
  uint32_t old = 0;
  bool read = false;
};

}  // namespace

HRESULT ID3DXLine::SetWidth(float width)
{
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

HRESULT ID3DXLine::Draw(const D3DXVECTOR2* points, uint32_t count, D3DCOLOR colour)
{
  if (!device_ || !points || count < 2 || lost_) return D3DERR_INVALIDCALL;
  saved_state states[] = {{D3DRS_ALPHABLENDENABLE, TRUE},
                          {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                          {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                          {D3DRS_CULLMODE, D3DCULL_NONE}};
  for (saved_state& s : states) {
    s.read = SUCCEEDED(device_->GetRenderState(s.state, &s.old));
    device_->SetRenderState(s.state, s.value);
  }
  IDirect3DBaseTexture9* texture = nullptr;
  const bool texture_read = SUCCEEDED(device_->GetTexture(0, &texture));
  uint32_t fvf = 0;
  const bool fvf_read = SUCCEEDED(device_->GetFVF(&fvf));
  device_->SetTexture(0, nullptr);
  device_->SetFVF(kLineFvf);
  // Per segment: a strip across the band, its outer rows transparent when
  // antialiased, so that the edge pixels blend.
  const float half = width_ / 2.0f;
  const float inner = antialias_ ? std::max(half - 0.5f, 0.0f) : half;
  const float outer = antialias_ ? half + 0.5f : half;
  const D3DCOLOR edge = antialias_ ? colour & 0x00FFFFFFu : colour;
  const float offsets[4] = {-outer, -inner, inner, outer};
  const D3DCOLOR colours[4] = {edge, colour, colour, edge};
  line_vertex band[8];
  for (uint32_t i = 0; i + 1 < count; ++i) {
    const D3DXVECTOR2 a = points[i], b = points[i + 1];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) continue;
    const float nx = -dy / length, ny = dx / length;
    for (int k = 0; k < 4; ++k) {
      band[2 * k] = {a.x + nx * offsets[k], a.y + ny * offsets[k], 0.0f, 1.0f, colours[k]};
      band[2 * k + 1] = {b.x + nx * offsets[k], b.y + ny * offsets[k], 0.0f, 1.0f, colours[k]};
    }
    device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 6, band, sizeof(line_vertex));
  }
  if (fvf_read) device_->SetFVF(fvf);
  if (texture_read) device_->SetTexture(0, texture);
  if (texture) texture->Release();
  for (const saved_state& s : states)
    if (s.read) device_->SetRenderState(s.state, s.old);
  return S_OK;
}

HRESULT D3DXCreateLine(IDirect3DDevice9Ex* device, ID3DXLine** out)
{
  if (!device || !out) return D3DERR_INVALIDCALL;
  *out = new ID3DXLine(device);
  return S_OK;
}
