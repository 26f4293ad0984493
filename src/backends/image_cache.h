#pragma once
// Reading image files for textures, and the cache of decoded images kept as
// uncompressed BMP file images, bounded in bytes, least recently used out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/loaded_block.h"

// A shared, immutable block of a cached BMP file image.
using cached_block = std::shared_ptr<const std::vector<uint8_t>>;

// The data of an image file: the file's own bytes, or a cached block.
struct image_record {
  loaded_block file;
  cached_block block;
  size_t size = 0;
  const uint8_t* data() const { return file ? file.data() : (block ? block->data() : nullptr); }
};

image_record LoadImageFile(const char16_t* path, bool use_cache, size_t* size_out);

namespace ImageCache {
image_record Get(const char16_t* resolved_path, size_t* size_out);
void Clear();
struct stats_t {
  uint64_t total = 0, limit = 0;
  size_t entries = 0;
  int32_t lookups = 0, hits = 0;
};
stats_t stats();
// The limit from physical memory and address space (both in bytes).
uint64_t compute_limit(uint64_t physical, uint64_t address_space);
void set_limit(uint64_t bytes);
}  // namespace ImageCache

// The decoded image re-encoded as a BMP file image, or empty.
cached_block ConvertToBmp(const uint8_t* data, size_t size);

// While set, texture loads bypass the cache.
extern bool image_cache_bypass;
