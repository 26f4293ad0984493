#include "backends/image_cache.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "backends/d3d_app.h"
#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "platform/clock.h"
#include "platform/image_decode.h"

bool image_cache_bypass = false;

namespace {

struct entry_t {
  cached_block block;
  double last_use = 0.0;
};

// Key: the resolved path in lower case (ASCII letters).
struct cache_t {
  uint64_t total = 0;
  uint64_t limit = 0;
  std::unordered_map<std::u16string, entry_t> entries;
  int32_t lookups = 0, hits = 0;
};

uint64_t startup_limit()
{
  const long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGESIZE);
  const uint64_t physical = pages > 0 && page > 0 ? uint64_t(pages) * uint64_t(page) : 0;
  // A 64-bit process: the address space is far beyond 0xA0000000 bytes.
  return ImageCache::compute_limit(physical, UINT64_MAX);
}

cache_t& cache()
{
  static cache_t c{0, startup_limit(), {}, 0, 0};
  return c;
}

void put_le(uint8_t*& at, uint32_t value, int bytes)
{
  for (int i = 0; i < bytes; ++i) *at++ = uint8_t(value >> (8 * i));
}

// The BMP file image of decoded 0xAARRGGBB pixels, bottom row first: 24
// bits a pixel, rows padded to four bytes, or with `alpha` 32 bits a pixel
// under a V4 header with BI_BITFIELDS masks. Written straight into a block
// of its final size, byte for byte what stb_image_write makes of the same
// pixels: its writer, a call a pixel, took a third of a texture load
// under the sanitizers.
cached_block bmp_file_image(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height, bool alpha)
{
  if (width > INT32_MAX || height > INT32_MAX || argb.size() < size_t(width) * height) return {};
  const uint32_t pad = alpha ? 0 : (4 - width * 3 % 4) % 4;
  const uint32_t row = width * (alpha ? 4 : 3) + pad;
  const uint32_t header = alpha ? 14 + 108 : 14 + 40;
  auto out = std::make_shared<std::vector<uint8_t>>(header + size_t(row) * height);
  uint8_t* at = out->data();
  *at++ = 'B';
  *at++ = 'M';
  put_le(at, header + row * height, 4);
  put_le(at, 0, 4);
  put_le(at, header, 4);
  put_le(at, header - 14, 4);
  put_le(at, width, 4);
  put_le(at, height, 4);
  put_le(at, 1, 2);
  put_le(at, alpha ? 32 : 24, 2);
  put_le(at, alpha ? 3 : 0, 4);
  if (alpha) {
    at += 20;
    for (const uint32_t mask : {0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u}) put_le(at, mask, 4);
  }
  at = out->data() + header;
  for (uint32_t y = height; y-- > 0;) {
    const uint32_t* pixel = argb.data() + size_t(y) * width;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t c = pixel[x];
      *at++ = uint8_t(c);
      *at++ = uint8_t(c >> 8);
      *at++ = uint8_t(c >> 16);
      if (alpha) *at++ = uint8_t(c >> 24);
    }
    at += pad;
  }
  return out;
}

// A picture the checked decoding refuses is named in the log once, whatever
// the number of loads that ask for it; it then draws as missing.
void note_refused_picture(const std::u16string& key, const char16_t* path, const uint8_t* data, size_t size)
{
  static std::unordered_set<std::u16string> named;
  const char* why = image_refusal(data, size, nullptr);
  if (why == nullptr || !named.insert(key).second) return;
  debug_log_w(u"Picture refused: \"%s\": %S", path ? path : u"(NILL)", why);
}

}  // namespace

uint64_t ImageCache::compute_limit(uint64_t physical, uint64_t address_space)
{
  const uint64_t cap = address_space < 0xA0000000ull ? 0x10000000ull : 0x20000000ull;
  return std::max<uint64_t>(0x8000000ull, std::min(physical / 8, cap));
}

void ImageCache::set_limit(uint64_t bytes)
{
  texture_lock_guard lock(texture_lock());
  cache().limit = bytes;
}

ImageCache::stats_t ImageCache::stats()
{
  texture_lock_guard lock(texture_lock());
  const cache_t& c = cache();
  return {c.total, c.limit, c.entries.size(), c.lookups, c.hits};
}

cached_block ConvertToBmp(const uint8_t* data, size_t size)
{
  texture_lock_guard lock(texture_lock());
  ImageFileInfo info;
  // A DDS file keeps its own levels, faces and block formats: the texture
  // loader reads it as it stands.
  if (!read_image_info(data, size, &info) || info.file_format == IMAGE_FILE_DDS) return {};
  DecodedImage image;
  if (!decode_image(data, size, &image)) return {};
  const bool alpha = info.format == D3DFMT_A8R8G8B8 || info.format == D3DFMT_A8L8;
  return bmp_file_image(image.faces[0], info.width, info.height, alpha);
}

image_record ImageCache::Get(const char16_t* resolved_path, size_t* size_out)
{
  texture_lock_guard lock(texture_lock());
  cache_t& c = cache();
  const std::u16string key = upper_data_name(resolved_path ? resolved_path : u"");
  ++c.lookups;
  image_record rec;
  if (auto it = c.entries.find(key); it != c.entries.end()) {
    ++c.hits;
    it->second.last_use = GetPreciseTime();
    rec.block = it->second.block;
    rec.size = rec.block->size();
    if (size_out) *size_out = rec.size;
    return rec;
  }
  size_t file_size = 0;
  loaded_block file = load_file(resolved_path, &file_size);
  if (!file) {
    if (size_out) *size_out = 0;
    return rec;
  }
  cached_block block = ConvertToBmp(file.data(), file_size);
  if (!block) {
    note_refused_picture(key, resolved_path, file.data(), file_size);
    rec.file = std::move(file);
    rec.size = file_size;
    if (size_out) *size_out = rec.size;
    return rec;
  }
  const uint64_t size = block->size();
  while (c.limit < c.total + size) {
    if (c.entries.empty()) {
      c.total = 0;
      break;
    }
    auto oldest = c.entries.begin();
    for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
      if (it->second.last_use < oldest->second.last_use) oldest = it;
    c.total -= std::min<uint64_t>(c.total, oldest->second.block->size());
    c.entries.erase(oldest);
  }
  c.entries[key] = entry_t{block, GetPreciseTime()};
  c.total += size;
  rec.block = std::move(block);
  rec.size = size_t(size);
  if (size_out) *size_out = rec.size;
  return rec;
}

void ImageCache::Clear()
{
  texture_lock_guard lock(texture_lock());
  cache_t& c = cache();
  c.total = 0;
  c.lookups = c.hits = 0;
  c.entries.clear();
}

image_record LoadImageFile(const char16_t* path, bool use_cache, size_t* size_out)
{
  const std::u16string resolved = resolve_localized_path(path ? path : u"", nullptr);
  if (use_cache) return ImageCache::Get(resolved.c_str(), size_out);
  image_record rec;
  size_t size = 0;
  rec.file = read_data_file(resolved.c_str(), &size);
  rec.size = rec.file ? size : 0;
  if (rec.file) {
    texture_lock_guard lock(texture_lock());
    note_refused_picture(upper_data_name(resolved), resolved.c_str(), rec.file.data(), size);
  }
  if (size_out) *size_out = rec.size;
  return rec;
}
