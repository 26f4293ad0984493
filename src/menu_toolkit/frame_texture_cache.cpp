#include "menu_toolkit/frame_texture_cache.h"

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"

namespace menu2 {

namespace {

constexpr const char16_t* kNames[6] = {u"frame0", u"frame1", u"frame2", u"frame3", u"frame4", u"frame5"};

std::uint32_t current_serial() { return g_d3d_app ? g_d3d_app->serial : 0; }
std::uint32_t current_resets() { return g_d3d_app ? g_d3d_app->resets : 0; }

}  // namespace

frame_texture_t frame_texture_cache_t::get(int index)
{
  if (index < 0 || index >= int(table_.size())) return {};
  std::lock_guard guard(lock_);
  entry& e = table_[size_t(index)];
  const std::uint32_t serial = current_serial(), resets = current_resets();
  // The images of a destroyed record went with it, whoever still holds them.
  if (e.serial != serial) e = entry{};
  if (frame_texture_t held = e.held.lock()) return held;
  // A reset may bring back what a lost device could not load.
  if (e.missing && e.resets != resets) e.missing = false;
  D3DTexture* texture = e.missing ? nullptr : load_(kNames[index]);
  frame_texture_t loaded(texture, [serial](D3DTexture* t) {
    if (t && current_serial() == serial) t->Release();
  });
  e.held = loaded;
  e.serial = serial;
  e.resets = resets;
  e.missing = !texture;
  return loaded;
}

frame_texture_t GetFrameTexture(int index)
{
  static frame_texture_cache_t cache(LoadFrameTexture);
  return cache.get(index);
}

}  // namespace menu2
