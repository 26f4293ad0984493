#include "platform/image_write.h"

#include <stb_image_write.h>

#include <vector>

bool write_image_file(const std::string& native_path, image_file_format format, const uint8_t* pixels, int width,
                      int height, int pitch)
{
  if (!pixels || width <= 0 || height <= 0) return false;
  std::vector<uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = pixels + std::ptrdiff_t(y) * pitch;
    uint8_t* to = rgb.data() + std::size_t(y) * std::size_t(width) * 3;
    for (int x = 0; x < width; ++x, from += 4, to += 3) {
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
  }
  return false;
}
