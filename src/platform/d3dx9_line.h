#pragma once
// Antialiased lines of a set width on the device: each segment becomes a
// band whose outer pixel fades to transparent. A lost line draws nothing
// until it is reset.
#include <cstdint>

#include "platform/d3d9.h"
#include "platform/d3dx9_math.h"

class ID3DXLine : public D3DUnknown {
 public:
  explicit ID3DXLine(IDirect3DDevice9Ex* device) : device_(device) {}

  HRESULT SetWidth(float width);
  float GetWidth() const { return width_; }
  HRESULT SetAntialias(BOOL on);
  // Draws the polyline through the points (screen pixels) in one colour.
  HRESULT Draw(const D3DXVECTOR2* points, uint32_t count, D3DCOLOR colour);
  HRESULT OnLostDevice();
  HRESULT OnResetDevice();

 private:
  IDirect3DDevice9Ex* device_;
  float width_ = 1.0f;
  bool antialias_ = false;
  bool lost_ = false;
};

HRESULT D3DXCreateLine(IDirect3DDevice9Ex* device, ID3DXLine** out);
