#pragma once
// Reference-counted texture records, shared by path without regard to case,
// backed up and restored across device resets, drawn as screen quads.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "backends/image_cache.h"
#include "platform/d3d9.h"

// The display name both textures and planes keep; null prints as "no name".
struct D3DResource {
  std::unique_ptr<std::u16string> name;
  HRESULT SetName(const char16_t* text);
  const char16_t* display_name(const char16_t* fallback = u"no name") const { return name ? name->c_str() : fallback; }
};

// An image file queued for composing into a texture later.
struct image_piece : image_record {
  RECT rect{};
};

class D3DTexture : public D3DResource {
 public:
  enum : uint32_t { FLAG_PRIVATE = 1, FLAG_CUBE = 2 };

  int32_t refs = 1;
  uint32_t flags = 0;
  std::unique_ptr<std::u16string> path;
  std::u16string key;
  IDirect3DBaseTexture9* texture = nullptr;
  IDirect3DBaseTexture9* backup = nullptr;
  uint32_t usage = 0;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  D3DPOOL pool = D3DPOOL_DEFAULT;
  uint32_t load_filter = 0;
  std::list<image_piece> pieces;
  uint32_t width = 0, height = 0;
  uint32_t content_width = 0, content_height = 0;
  uint32_t image_width = 0, image_height = 0;

  D3DTexture();
  D3DTexture(const D3DTexture&) = delete;
  D3DTexture& operator=(const D3DTexture&) = delete;
  void AddRef() { ++refs; }
  int32_t Release();

  static D3DTexture* Find(const char16_t* path, bool skip_private, D3DFORMAT format);
  static HRESULT GetByPath(D3DTexture** out, const char16_t* path, uint32_t flags, uint32_t usage, D3DFORMAT format,
                           D3DPOOL pool);
  static HRESULT GetCubeByPath(const char16_t* path, D3DTexture** out);
  static HRESULT CreateNew(uint32_t width, uint32_t height, D3DTexture** out, uint32_t usage, D3DFORMAT format,
                           D3DPOOL pool);
  static HRESULT LoadFromMemory(const void* data, uint32_t size, D3DTexture** out, D3DFORMAT format);

  HRESULT Create(uint32_t width, uint32_t height, uint32_t usage, D3DFORMAT format, D3DPOOL pool);
  HRESULT CreateFromMemory(const void* data, uint32_t size, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                           const char16_t* path);
  HRESULT CreateCubeFromMemory(const void* data, uint32_t size);
  bool SetName(const char16_t* new_path);
  HRESULT Load(const void* data, uint32_t size, const RECT* dest);
  HRESULT LoadAt(const char16_t* path, int x, int y);
  HRESULT QueueLoadAt(const char16_t* path, int x, int y);
  HRESULT Backup();
  HRESULT Restore();
  HRESULT Fill(const RECT* rect, D3DCOLOR color);
  HRESULT Draw(const float* dest, const float* src, D3DCOLOR color, float angle);
  HRESULT DrawRect(const RECT* dest, const RECT* src, D3DCOLOR color, float angle);
  static HRESULT DrawQuad(D3DTexture* texture, uint32_t fvf, const void* vertices, uint32_t stride);

  // Every live record (a copy, taken under the texture lock).
  static std::vector<D3DTexture*> all();
  // Drops the path map (after every record is gone).
  static void clear_path_map();

 private:
  ~D3DTexture();
  void release_texture();
  // The shared steps of the loaders by path; `create` builds the device
  // texture from the file's bytes.
  template <class Build>
  static HRESULT load_by_path(const char16_t* path, D3DTexture** out, Build create);
};

// Draws into the texture's top level from now on; null draws into the back
// buffer again.
HRESULT D3D_SetRenderTarget(D3DTexture* texture);

// Process-wide load settings read by every texture load.
extern int texture_mip_levels;         // default 1
extern int texture_reduction_divisor;  // default 1
