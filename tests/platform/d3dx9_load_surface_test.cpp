// Loading pixels into a rectangle of a texture in video memory writes that
// rectangle and leaves every other pixel as it was.
#include <gtest/gtest.h>

#include "platform/d3d_test_device.h"
#include "platform/d3dx9_tex.h"

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000;

std::vector<uint32_t> read_texture(IDirect3DTexture9* tex, uint32_t w, uint32_t h)
{
  std::vector<uint32_t> pixels(size_t(w) * h);
  D3DLOCKED_RECT lr{};
  if (FAILED(tex->LockRect(0, &lr, nullptr, D3DLOCK_READONLY))) return {};
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      pixels[size_t(y) * w + x] = static_cast<const uint32_t*>(lr.pBits)[size_t(y) * uint32_t(lr.Pitch) / 4 + x];
  tex->UnlockRect(0);
  return pixels;
}

// A one-pixel source stretched over a 2x2 rectangle goes through the
// decoding path, not the copy of equal sizes.
TEST(D3dxLoadSurface, ARectangleIsWrittenAndTheRestKept)
{
  TestDevice& t = TestDevice::get();
  t.fresh();
  IDirect3DDevice9Ex* dev = t.device();
  const std::vector<uint32_t> blue(16, kBlue);
  IDirect3DTexture9* dst = make_argb_texture(dev, 4, 4, blue.data());
  IDirect3DTexture9* src = make_argb_texture(dev, 1, 1, &kRed);
  ASSERT_TRUE(dst && src);
  IDirect3DSurface9* dst_level = nullptr;
  IDirect3DSurface9* src_level = nullptr;
  ASSERT_EQ(dst->GetSurfaceLevel(0, &dst_level), S_OK);
  ASSERT_EQ(src->GetSurfaceLevel(0, &src_level), S_OK);
  const RECT middle{1, 1, 3, 3};
  EXPECT_EQ(D3DXLoadSurfaceFromSurface(dst_level, nullptr, &middle, src_level, nullptr, nullptr, D3DX_FILTER_POINT, 0),
            S_OK);
  const std::vector<uint32_t> pixels = read_texture(dst, 4, 4);
  ASSERT_EQ(pixels.size(), 16u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
      EXPECT_EQ(pixels[size_t(y) * 4 + size_t(x)], inside ? kRed : kBlue) << x << "," << y;
    }
  dst_level->Release();
  src_level->Release();
  dst->Release();
  src->Release();
}

}  // namespace
