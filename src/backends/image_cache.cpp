#include "backends/image_cache.h"

#include <unistd.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "backends/d3d_app.h"
#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "platform/clock.h"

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

void append_bytes(void* context, void* data, int size)
{
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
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
  if (!data || size == 0 || size > 0x7FFFFFFF) return {};
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, int(size), &w, &h, &comp) || w <= 0 || h <= 0 ||
      uint64_t(w) * uint64_t(h) > uint64_t(8192) * 8192)
    return {};
  const int keep = (comp == 2 || comp == 4) ? 4 : 3;
  stbi_uc* px = stbi_load_from_memory(data, int(size), &w, &h, &comp, keep);
  if (!px) return {};
  auto out = std::make_shared<std::vector<uint8_t>>();
  const int ok = stbi_write_bmp_to_func(append_bytes, out.get(), w, h, keep, px);
  stbi_image_free(px);
  if (!ok || out->empty()) return {};
  return out;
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
  if (size_out) *size_out = rec.size;
  return rec;
}
