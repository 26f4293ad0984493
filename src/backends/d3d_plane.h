/*
 * Keeps one sprite's state in public fields that callers may change between draws. Changing the
 * transform or colour fields has no visible effect until the matching dirty flag is set, because
 * Draw calls Update just for those flags. Vertices must have been created, directly or by one of
 * the texture loaders, before Update or Draw can succeed. A new plane starts with one reference
 * and deletes itself when Release brings the count to zero.
 */
#pragma once
// 2D sprites: a small vertex buffer of pre-transformed vertices drawn with a
// texture or a pair of off-screen surfaces, with their own 2D transform,
// colour and blend factors.
#include <cstdint>
#include <vector>

#include "backends/d3d_texture.h"
#include "platform/d3d9.h"
#include "platform/d3dx9_tex.h"

class D3DPlane;
using D3DPlaneDrawCallback = int (*)(D3DPlane* plane, const RECT* rects, uint32_t value);

class D3DPlane : public D3DResource {
 public:
  // The dirty bits are requests that Update carries out and clears. FLAG_MIRRORED and
  // FLAG_PIXEL_CENTRES change how vertices are computed.
  enum : uint32_t {
    FLAG_FROM_TEXTURE = 0x1,
    FLAG_SURFACES = 0x2,
    FLAG_VERTEX_BUFFER = 0x4,
    FLAG_TRANSFORM_DIRTY = 0x10000,
    FLAG_COLOR_DIRTY = 0x20000,
    FLAG_ALPHA_DIRTY = 0x40000,
    FLAG_CREATED_TEXTURE = 0x200000,
    FLAG_MIRRORED = 0x400000,
    FLAG_PIXEL_CENTRES = 0x800000,
  };
  // The two layouts CreateVB accepts: 28-byte vertices with one pair of texture coordinates and
  // 36-byte vertices with two.
  static constexpr uint32_t FVF_ONE_SET = 324, FVF_TWO_SETS = 580;

  int32_t refs = 1;
  uint32_t flags = 0;
  IDirect3DSurface9* surface = nullptr;
  // System-memory partner of a default-pool surface, null for other pools.
  IDirect3DSurface9* surface_twin = nullptr;
  PALETTEENTRY palette[256] = {};
  D3DPRIMITIVETYPE primitive_type = D3DPT_POINTLIST;
  uint32_t vertex_stride = 0;
  uint32_t fvf = 0;
  // Vertices as given to CreateVB, before any transform; vertex_count times vertex_stride bytes
  // while a buffer exists.
  std::vector<uint8_t> vertex_copy;
  IDirect3DVertexBuffer9* vertex_buffer = nullptr;
  uint32_t vertex_count = 0;
  D3DTexture* texture = nullptr;
  D3DPOOL pool = D3DPOOL_DEFAULT;
  D3DPlaneDrawCallback draw_callback = nullptr;
  uint32_t callback_value = 0;
  // Left, top, right and bottom of the transformed vertices, as of the last Update.
  float bounds[4] = {};
  float position[3] = {};
  int32_t width = 0, height = 0;
  float origin[2] = {};
  float scale[2] = {1.0f, 1.0f};
  // In radians, applied about origin.
  float angle = 0.0f;
  D3DCOLOR color = 0xFFFFFFFF;
  uint32_t filter = 0;
  uint32_t src_blend = 5, dest_blend = 6;

  D3DPlane();
  virtual ~D3DPlane();
  D3DPlane(const D3DPlane&) = delete;
  D3DPlane& operator=(const D3DPlane&) = delete;
  void AddRef() { ++refs; }
  int32_t Release();

  static HRESULT Create(const char16_t* path, D3DPlane** out, bool use_texture, uint32_t flags, D3DFORMAT format,
                        D3DPOOL pool);
  static HRESULT CreateFromTexture(D3DTexture* texture, D3DPlane** out, const RECT* source);
  HRESULT CreateSurfaces(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool, const char16_t* name);
  HRESULT LoadSurface(const char16_t* path, D3DFORMAT format, D3DPOOL pool);
  HRESULT LoadTexture(const char16_t* path, uint32_t flags, uint32_t usage, D3DFORMAT format, D3DPOOL pool);
  HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t usage, D3DFORMAT format, bool take_size);
  HRESULT CreateVB(D3DPRIMITIVETYPE type, uint32_t fvf, const void* vertices, uint32_t count, uint32_t usage,
                   D3DPOOL pool);
  void ReleaseVB();
  HRESULT ConvertToTwoTexCoords();
  HRESULT Update(bool full);
  HRESULT Draw(bool set_blend);
  HRESULT DrawCallback(const RECT* rects);

  // Every live plane in creation order (a copy, taken under the lock).
  static std::vector<D3DPlane*> all();

 private:
  void release_surfaces();
  void release_texture();
  HRESULT make_texture_quad(uint32_t cw, uint32_t ch, uint32_t tw, uint32_t th, bool mirrored);
};
