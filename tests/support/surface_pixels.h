#pragma once
// Pixels read back from the device: a render-target surface, the top level
// of a render-target texture or the back buffer, copied to system memory in
// the given format and returned row by row, one `Pixel` a pixel as that
// format stores it (std::uint32_t for 32-bit formats, std::uint16_t for
// 16-bit ones). A step that fails leaves the pixels zero.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/d3d9.h"

template <class Pixel>
std::vector<Pixel> surface_pixels(IDirect3DDevice9Ex* device, IDirect3DSurface9* surface, D3DFORMAT format)
{
  D3DSURFACE_DESC desc{};
  surface->GetDesc(&desc);
  std::vector<Pixel> pixels(std::size_t(desc.Width) * desc.Height);
  IDirect3DSurface9* copy = nullptr;
  if (FAILED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, format, D3DPOOL_SYSTEMMEM, &copy, nullptr)))
    return pixels;
  D3DLOCKED_RECT locked{};
  if (SUCCEEDED(device->GetRenderTargetData(surface, copy)) &&
      SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    for (std::size_t y = 0; y < desc.Height; ++y)
      std::memcpy(&pixels[y * desc.Width], static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch,
                  desc.Width * sizeof(Pixel));
    copy->UnlockRect();
  }
  copy->Release();
  return pixels;
}

template <class Pixel>
std::vector<Pixel> texture_pixels(IDirect3DDevice9Ex* device, IDirect3DTexture9* texture, D3DFORMAT format)
{
  IDirect3DSurface9* level = nullptr;
  if (FAILED(texture->GetSurfaceLevel(0, &level))) return {};
  std::vector<Pixel> pixels = surface_pixels<Pixel>(device, level, format);
  level->Release();
  return pixels;
}

// The back buffer's pixels as X8R8G8B8 stores them (the X byte as the
// device left it).
inline std::vector<std::uint32_t> back_buffer_pixels(IDirect3DDevice9Ex* device)
{
  IDirect3DSurface9* back = nullptr;
  if (FAILED(device->GetBackBuffer(0, 0, 0, &back))) return {};
  std::vector<std::uint32_t> pixels = surface_pixels<std::uint32_t>(device, back, D3DFMT_X8R8G8B8);
  back->Release();
  return pixels;
}
