#pragma once
// A 24-bit BMP file, for tests and benchmarks that need pictures on disk.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/little_endian.h"

// `width` x `height` pixels, each one's colour (0xRRGGBB) given by `rgb`
// for its column and its row in the file (rows run bottom-up in a BMP).
inline std::vector<uint8_t> bmp24(uint32_t width, uint32_t height,
                                  const std::function<uint32_t(uint32_t x, uint32_t y)>& rgb)
{
  const uint32_t row = (width * 3 + 3) / 4 * 4;
  std::vector<uint8_t> bmp(54 + row * height, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  store_le32(bmp.data() + 2, static_cast<uint32_t>(bmp.size()));
  store_le32(bmp.data() + 10, 54);
  store_le32(bmp.data() + 14, 40);
  store_le32(bmp.data() + 18, width);
  store_le32(bmp.data() + 22, height);
  bmp[26] = 1;
  bmp[28] = 24;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t c = rgb(x, y);
      uint8_t* p = bmp.data() + 54 + y * row + x * 3;
      p[0] = uint8_t(c);
      p[1] = uint8_t(c >> 8);
      p[2] = uint8_t(c >> 16);
    }
  return bmp;
}
