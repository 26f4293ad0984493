#pragma once
// Decoding of image files held in memory: the formats stb_image reads, and
// DDS (uncompressed and DXT1/3/5, 2D and cube maps). Sizes and counts are
// checked against the bytes given before they are trusted.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d9_types.h"

enum ImageFileFormat : uint32_t {
  IMAGE_FILE_BMP = 0,
  IMAGE_FILE_JPG = 1,
  IMAGE_FILE_TGA = 2,
  IMAGE_FILE_PNG = 3,
  IMAGE_FILE_DDS = 4,
  IMAGE_FILE_PPM = 5,
  IMAGE_FILE_DIB = 6,
  IMAGE_FILE_HDR = 7,
  IMAGE_FILE_PFM = 8,
};

struct ImageFileInfo {
  uint32_t width = 0, height = 0;
  uint32_t faces = 1;  // 6 for a cube map
  uint32_t mip_levels = 1;
  D3DFORMAT format = D3DFMT_UNKNOWN;  // the closest device format of the file's pixels
  uint32_t file_format = IMAGE_FILE_BMP;
};

struct DecodedImage {
  ImageFileInfo info;
  // A8R8G8B8 pixels of level 0 of each face, rows top first.
  std::vector<std::vector<uint32_t>> faces;
};

// Largest edge and largest pixel count accepted.
constexpr uint32_t kMaxImageEdge = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t(8192) * 8192;

// Why the file is refused before anything is decoded, or null when its
// header can be trusted (then `info`, when given, is filled).
const char* image_refusal(const void* data, size_t size, ImageFileInfo* info);
bool read_image_info(const void* data, size_t size, ImageFileInfo* info);
bool decode_image(const void* data, size_t size, DecodedImage* out);
