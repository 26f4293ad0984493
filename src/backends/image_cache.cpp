#include "backends/image_cache.h"

#include <unistd.h>

#include <stb_image_write.h>

#include <algorithm>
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

void append_bytes(void* context, void* data, int size)
{
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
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
  const int keep = alpha ? 4 : 3;
  const std::vector<uint32_t>& argb = image.faces[0];
  std::vector<uint8_t> px(argb.size() * size_t(keep));
  for (size_t i = 0; i < argb.size(); ++i) {
    uint8_t* p = px.data() + i * size_t(keep);
    p[0] = uint8_t(argb[i] >> 16);
    p[1] = uint8_t(argb[i] >> 8);
    p[2] = uint8_t(argb[i]);
    if (alpha) p[3] = uint8_t(argb[i] >> 24);
  }
  auto out = std::make_shared<std::vector<uint8_t>>();
  const int ok = stbi_write_bmp_to_func(append_bytes, out.get(), int(info.width), int(info.height), keep, px.data());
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
