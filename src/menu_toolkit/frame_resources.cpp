/*
 * Reads the shared frame metrics once and loads frame pictures as reference-counted textures.
 * Metrics go from a path to bytes to a fixed 64-byte struct, and a failure at either step gives
 * zeros. Pictures pass through one loader that hands out an owned raw pointer, which MenuImage
 * wraps so that the last holder releases it.
 */
#include "menu_toolkit/frame_resources.h"

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/render_guards.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "platform/file_system.h"

#include <cstring>
#include <string>

namespace menu2 {

namespace {
// Far above any metrics file; keeps a wrong file from being read whole.
constexpr std::size_t kMetricsReadLimit = 1 << 20;
}  // namespace

SMainFrame ParseMainFrame(const void* data, std::size_t size)
{
  SMainFrame frame{};
  if (size != sizeof frame) {
    debug_log("error: mainFrame size error. %d != %d", int(sizeof frame), int(size));
    return frame;
  }
  // Little-endian int32 fields, as the host stores them.
  std::memcpy(&frame, data, sizeof frame);
  return frame;
}

SMainFrame LoadMainFrame(const char16_t* path)
{
  std::size_t size = 0;
  const loaded_block block = read_data_file(path, &size, kMetricsReadLimit);
  if (!block) return SMainFrame{};
  return ParseMainFrame(block.data(), size);
}

const SMainFrame& GetMainFrame()
{
  static const SMainFrame frame = LoadMainFrame(make_resource_path(resource_path_kinds, 4, u"mainFrame"));
  return frame;
}

D3DTexture* LoadFrameTexture(const char16_t* name)
{
  const std::u16string path = native_fs::is_absolute(name) ? name : make_resource_path(resource_path_kinds, 17, name);
  D3DTexture* texture = nullptr;
  {
    // Both guards end with this block, so the lookup runs under the lock and at divisor 1, and
    // neither is still in force when the result is checked.
    texture_lock_guard lock(texture_lock());
    texture_divisor_guard_t full_size(1);
    D3DTexture::GetByPath(&texture, path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT);
  }
  // A record without a device texture counts as a failure. Its reference is given back here,
  // because the caller sees only null and could not do it.
  if (texture && !texture->texture) {
    texture->Release();
    texture = nullptr;
  }
  return texture;
}

frame_texture_t MenuImage(const char16_t* name)
{
  D3DTexture* texture = LoadFrameTexture(name);
  if (!texture) return {};
  return frame_texture_t(texture, [](D3DTexture* t) { t->Release(); });
}

}  // namespace menu2
