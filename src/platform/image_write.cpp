/*
 * Stores an image held as 32-bit blue-first pixels on disk, never carrying its fourth byte over.
 * write_image_file rejects missing pixels and empty sizes, then splits: write_dds builds a whole
 * DDS file in memory and saves it with stdio, while the other formats get a packed red-green-blue
 * copy for stb_image_write. Both paths step through the source by pitch, so its rows may be
 * padded.
 */
#include "platform/image_write.h"

#include "platform/little_endian.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kDdsHeaderSize = 124, kDdsPixelFormatSize = 32;
// Caps, height, width, pitch and pixel format are given.
constexpr uint32_t kDdsFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000;
constexpr uint32_t kDdsRgb = 0x40, kDdsTexture = 0x1000;

bool write_dds(const char* path, const uint8_t* pixels, int width, int height, int pitch)
{
  const uint32_t row_bytes = uint32_t(width) * 4;
  // Magic, header and tightly packed rows: a 2x2 image takes 4 + 124 + 16 = 144 bytes. The zero
  // fill matters, as header fields not stored below must read 0.
  std::vector<uint8_t> file(4 + kDdsHeaderSize + std::size_t(row_bytes) * std::size_t(height), 0);
  uint8_t* header = file.data();
  std::memcpy(header, "DDS ", 4);
  store_le32(header + 4, kDdsHeaderSize);
  store_le32(header + 8, kDdsFlags);
  store_le32(header + 12, uint32_t(height));
  store_le32(header + 16, uint32_t(width));
  store_le32(header + 20, row_bytes);
  store_le32(header + 76, kDdsPixelFormatSize);
  store_le32(header + 80, kDdsRgb);
  store_le32(header + 88, 32);
  // The masks apply to little-endian words, so 0x00FF0000 selects the third byte in memory, which
  // is red.
  store_le32(header + 92, 0x00FF0000);
  store_le32(header + 96, 0x0000FF00);
  store_le32(header + 100, 0x000000FF);
  store_le32(header + 108, kDdsTexture);
  uint8_t* to = header + 4 + kDdsHeaderSize;
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = pixels + std::ptrdiff_t(y) * pitch;
    for (int x = 0; x < width; ++x, from += 4, to += 4) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = 0xFF;
    }
  }
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose comes first so that the file is closed even after a short write; it also reports
  // buffered data that could not be flushed.
  return std::fclose(out) == 0 && written;
}

}  // namespace

bool write_image_file(const std::string& native_path, image_file_format format, const uint8_t* pixels, int width,
                      int height, int pitch)
{
  if (!pixels || width <= 0 || height <= 0) return false;
  if (format == image_file_format::dds) return write_dds(native_path.c_str(), pixels, width, height, pitch);
  std::vector<uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = pixels + std::ptrdiff_t(y) * pitch;
    uint8_t* to = rgb.data() + std::size_t(y) * std::size_t(width) * 3;
    for (int x = 0; x < width; ++x, from += 4, to += 3) {
      // The source has blue first, stb expects red first.
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  const char* path = native_path.c_str();
  switch (format) {
    case image_file_format::bmp:
      return stbi_write_bmp(path, width, height, 3, rgb.data()) != 0;
    case image_file_format::jpeg:
      return stbi_write_jpg(path, width, height, 3, rgb.data(), 95) != 0;
    case image_file_format::png:
      return stbi_write_png(path, width, height, 3, rgb.data(), width * 3) != 0;
    // Already handled above, before the colour copy was made.
    case image_file_format::dds:
      break;
  }
  return false;
}
