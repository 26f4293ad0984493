#pragma once
// Texture and surface loading from image files held in memory, in the shape
// the texture records call it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d9.h"

constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
enum : uint32_t {
  D3DX_FILTER_NONE = 1,
  D3DX_FILTER_POINT = 2,
  D3DX_FILTER_LINEAR = 3,
  D3DX_FILTER_TRIANGLE = 4,
  D3DX_FILTER_BOX = 5
};

struct D3DXIMAGE_INFO {
  uint32_t Width, Height, Depth, MipLevels;
  D3DFORMAT Format;
  D3DRESOURCETYPE ResourceType;
  uint32_t ImageFileFormat;
};

struct PALETTEENTRY {
  uint8_t peRed, peGreen, peBlue, peFlags;
};

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info);

HRESULT D3DXCreateTexture(IDirect3DDevice9Ex* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** out);

// Width, height, levels, format and filters may be D3DX_DEFAULT; D3DFMT_UNKNOWN
// keeps the file's format. The colour key, info and palette are as in the
// call shape; only `info` is filled.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9Ex* device, const void* data, uint32_t size, uint32_t width,
                                            uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                            D3DPOOL pool, uint32_t filter, uint32_t mip_filter, D3DCOLOR color_key,
                                            D3DXIMAGE_INFO* info, PALETTEENTRY* palette, IDirect3DTexture9** out);

HRESULT D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9Ex* device, const void* data, uint32_t size,
                                                uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                                D3DPOOL pool, uint32_t filter, uint32_t mip_filter, D3DCOLOR color_key,
                                                D3DXIMAGE_INFO* info, PALETTEENTRY* palette,
                                                IDirect3DCubeTexture9** out);

HRESULT D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface9* dst, const PALETTEENTRY* dst_palette, const RECT* dst_rect,
                                        const void* data, uint32_t size, const RECT* src_rect, uint32_t filter,
                                        D3DCOLOR color_key, D3DXIMAGE_INFO* info);

HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* dst, const PALETTEENTRY* dst_palette, const RECT* dst_rect,
                                   IDirect3DSurface9* src, const PALETTEENTRY* src_palette, const RECT* src_rect,
                                   uint32_t filter, D3DCOLOR color_key);

enum D3DXIMAGE_FILEFORMAT : uint32_t { D3DXIFF_BMP = 0 };

// Encodes level 0 of a texture as an image file in memory. BMP only: a
// 24-bit picture read back from the texture, rows bottom-up, 54 bytes of
// headers before the pixels.
HRESULT D3DXSaveTextureToFileInMemory(std::vector<uint8_t>* out, D3DXIMAGE_FILEFORMAT format,
                                      IDirect3DBaseTexture9* texture, const PALETTEENTRY* palette);
