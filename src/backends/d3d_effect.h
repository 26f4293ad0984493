#pragma once
// Effect records (at most one begun at a time) and surface records, each kept
// in a process-wide set so that device resets and shut-down reach them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d9.h"
#include "platform/d3dx9_effect.h"

class D3DEffect {
 public:
  int32_t refs = 1;
  std::unique_ptr<std::u16string> path;
  std::unique_ptr<std::u16string> name;  // null prints as "(no name)"
  ID3DXEffect* effect = nullptr;

  static HRESULT Create(D3DEffect** out, const char16_t* path);
  static D3DEffect* Find(const char16_t* path);
  HRESULT Load(const char16_t* path);
  HRESULT Begin();
  HRESULT End();
  void AddRef() { ++refs; }
  int32_t Release();

  static std::vector<D3DEffect*> all();
  static D3DEffect* current();

 private:
  D3DEffect();
  ~D3DEffect();
};

class D3DSurface {
 public:
  int32_t refs = 1;
  std::unique_ptr<std::u16string> name;  // null prints as "no name"
  IDirect3DSurface9* surface = nullptr;
  D3DSURFACE_DESC desc{};
  int32_t lockable = -1;  // render targets only
  int32_t discard = -1;   // depth-stencil surfaces only

  D3DSurface();
  D3DSurface(const D3DSurface&) = delete;
  D3DSurface& operator=(const D3DSurface&) = delete;
  void AddRef() { ++refs; }
  int32_t Release();

  // Creators that fill the surface, its description and the two flags.
  HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format, BOOL lockable_flag);
  HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format, BOOL discard_flag);

  static std::vector<D3DSurface*> all();

 private:
  ~D3DSurface();
};
