/*
 * Builds effect image paths, loads images into a caller's holder and binds textures to stage 0.
 * Names must pass stays_below before a path is made from them, and a null name is refused the same
 * way.
 */
#include "effects/effect_textures.h"

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"

namespace tobiro::effects {

namespace {

constexpr int kEffectImageKind = 19;

}  // namespace

std::u16string effect_texture_path(const char16_t* name)
{
  if (name == nullptr || !stays_below(name)) return {};
  return make_resource_path(resource_path_kinds, kEffectImageKind, name);
}

bool load_effect_texture(texture_ref& holder, const char16_t* name)
{
  // Emptied first, so every early return leaves the holder empty rather than with the previous
  // image.
  holder = texture_ref();
  if (name == nullptr || !stays_below(name)) {
    debug_log_utf8("load_effect_texture: refused \"%s\": effect images stay inside the resource folders",
                   name ? u16_to_utf8(name).c_str() : "");
    return false;
  }
  const std::u16string path = effect_texture_path(name);
  if (path.empty()) return false;
  D3DTexture* texture = nullptr;
  {
    // Effect images load at full size: the game has no graphics quality
    // setting that would shrink them.
    texture_divisor_guard_t full_size(1);
    D3DTexture::GetByPath(&texture, path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT);
  }
  // Success is judged by the pointer, which starts null, and not by the result of GetByPath.
  holder = texture_ref(texture);
  return bool(holder);
}

void log_set_texture_failure(HRESULT hr)
{
  if (FAILED(hr)) log_hresult("D3D_SetTexture", hr);
}

HRESULT set_effect_texture(D3DTexture* texture)
{
  IDirect3DDevice9Ex* device = d3d_device();
  // Without a device the call fails with no log line.
  if (device == nullptr) return E_FAIL;
  const HRESULT hr = device->SetTexture(0, texture != nullptr ? texture->texture : nullptr);
  log_set_texture_failure(hr);
  return hr;
}

}  // namespace tobiro::effects
