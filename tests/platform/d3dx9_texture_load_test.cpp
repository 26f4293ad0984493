// A picture loaded into a texture of its own size keeps every byte of every
// channel in each 32-bit format, and its smaller levels are its halves.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/d3d_test_device.h"
#include "platform/d3dx9_tex.h"

namespace {

// 16 × 16 gives 256 pixels, one for each value a byte can hold.
constexpr uint32_t kSide = 16;

// Every value 0..255 in every channel, each channel in another order.
uint32_t argb_at(uint32_t i) { return ((i * 13) & 0xFF) << 24 | i << 16 | (255 - i) << 8 | ((i * 7) & 0xFF); }

// PNG stores the bytes as red, green, blue, alpha, so the packed colour is taken apart in that
// order. Pixel 1 is 0x0D01FE07 and goes in as 01 FE 07 0D.
std::string png_of_every_value()
{
  std::vector<uint8_t> rgba;
  for (uint32_t i = 0; i < kSide * kSide; ++i) {
    const uint32_t c = argb_at(i);
    rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
  }
  std::string file;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
      },
      &file, int(kSide), int(kSide), 4, rgba.data(), int(kSide) * 4);
  return file;
}

// Returns an empty vector when the lock fails, which the callers' size assertions catch before
// they index into it.
std::vector<uint32_t> read_level(IDirect3DTexture9* tex, uint32_t level, uint32_t side)
{
  std::vector<uint32_t> pixels;
  D3DLOCKED_RECT lr{};
  if (FAILED(tex->LockRect(level, &lr, nullptr, D3DLOCK_READONLY))) return pixels;
  // Pitch is the row length in bytes and may be larger than side × 4, so each row start is
  // computed from it, divided by 4 to count 32-bit pixels.
  for (uint32_t y = 0; y < side; ++y)
    for (uint32_t x = 0; x < side; ++x)
      pixels.push_back(static_cast<const uint32_t*>(lr.pBits)[size_t(y) * uint32_t(lr.Pitch) / 4 + x]);
  tex->UnlockRect(level);
  return pixels;
}

// Gives the 32-bit word expected in memory for a source colour. 0x0D01FE07 becomes 0x0D07FE01 in
// A8B8G8R8, where red and blue trade places, and 0xFF01FE07 in X8R8G8B8.
uint32_t as_stored(uint32_t argb, D3DFORMAT format)
{
  if (format == D3DFMT_A8B8G8R8 || format == D3DFMT_X8B8G8R8)
    argb = (argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16;
  // Formats without alpha are expected to read back with the unused byte full, whatever alpha the
  // picture had.
  if (format == D3DFMT_X8R8G8B8 || format == D3DFMT_X8B8G8R8) argb |= 0xFF000000u;
  return argb;
}

TEST(D3dxTextureLoad, EveryChannelValueSurvivesAndTheNextLevelIsTheHalf)
{
  TestDevice& t = TestDevice::get();
  t.fresh();
  const std::string file = png_of_every_value();
  for (const D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A8B8G8R8}) {
    SCOPED_TRACE(int(format));
    IDirect3DTexture9* tex = nullptr;
    // The default width and height take the picture's own size, already a power of two, so the top
    // level needs no scaling. Two levels are requested, the second being made by the default mip
    // filter.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(t.device(), file.data(), uint32_t(file.size()), D3DX_DEFAULT,
                                                  D3DX_DEFAULT, 2, 0, format, D3DPOOL_DEFAULT, D3DX_FILTER_NONE,
                                                  D3DX_DEFAULT, 0, nullptr, nullptr, &tex),
              S_OK);
    const std::vector<uint32_t> top = read_level(tex, 0, kSide);
    ASSERT_EQ(top.size(), size_t(kSide * kSide));
    for (uint32_t i = 0; i < kSide * kSide; ++i) ASSERT_EQ(top[i], as_stored(argb_at(i), format)) << i;
    const std::vector<uint32_t> next = read_level(tex, 1, kSide / 2);
    ASSERT_EQ(next.size(), size_t(kSide * kSide / 4));
    // Each channel is compared on its own, so that a carry from one byte cannot hide in the next.
    for (uint32_t y = 0; y < kSide / 2; ++y)
      for (uint32_t x = 0; x < kSide / 2; ++x)
        for (int shift = 0; shift < 32; shift += 8) {
          int sum = 0;
          // k walks the 2 × 2 block above the smaller pixel: k / 2 picks the row and k % 2 the
          // column.
          for (uint32_t k = 0; k < 4; ++k) sum += int(top[(2 * y + k / 2) * kSide + 2 * x + k % 2] >> shift & 0xFF);
          const int got = int(next[y * (kSide / 2) + x] >> shift & 0xFF);
          // Comparing four times the result with the sum avoids fractions and allows half a step
          // of rounding. A sum of 10 accepts 2 or 3, while a sum of 9 accepts only 2.
          EXPECT_LE(std::abs(got * 4 - sum), 2) << x << "," << y << " bits " << shift;
        }
    tex->Release();
  }
}

}  // namespace
