#pragma once
// Antialiased lines of a set width on the device: each segment becomes a
// band whose outer pixel fades to transparent. A lost line draws nothing
// until it is reset. Between Begin and End the line's device states stay set
// and the bands of every draw are gathered, to reach the device in one call
// at End; a draw outside them sets and restores its own states.
#include <cstdint>
#include <vector>

#include "platform/d3d9.h"
#include "platform/d3dx9_math.h"

class ID3DXLine : public D3DUnknown {
 public:
  explicit ID3DXLine(IDirect3DDevice9Ex* device) : device_(device) {}

  HRESULT SetWidth(float width);
  float GetWidth() const { return width_; }
  HRESULT SetAntialias(BOOL on);
  HRESULT Begin();
  HRESULT End();
  // Draws the polyline through the points (screen pixels) in one colour.
  HRESULT Draw(const D3DXVECTOR2* points, uint32_t count, D3DCOLOR colour);
  // Draws the polyline through the points taken by `transform` into clip
  // space and then onto the device's viewport, keeping their depth; the parts
  // in front of the near plane or behind the far plane are cut away.
  HRESULT DrawTransform(const D3DXVECTOR3* points, uint32_t count, const D3DXMATRIX* transform, D3DCOLOR colour);
  HRESULT OnLostDevice();
  HRESULT OnResetDevice();

 private:
  struct band_end {
    float x, y, z, rhw;
  };
  struct band_vertex {
    float x, y, z, rhw;
    D3DCOLOR colour;
  };
  void add_band(const band_end& a, const band_end& b, D3DCOLOR colour);
  void flush();

  static constexpr int kSavedStates = 4;
  IDirect3DDevice9Ex* device_;
  float width_ = 1.0f;
  bool antialias_ = false;
  bool lost_ = false;
  bool begun_ = false;
  uint32_t saved_states_[kSavedStates] = {};
  bool states_read_[kSavedStates] = {};
  IDirect3DBaseTexture9* saved_texture_ = nullptr;
  bool texture_read_ = false;
  uint32_t saved_fvf_ = 0;
  bool fvf_read_ = false;
  std::vector<band_vertex> bands_;
  std::vector<uint32_t> band_indices_;  // three triangles a strip, three strips a band
};

HRESULT D3DXCreateLine(IDirect3DDevice9Ex* device, ID3DXLine** out);
