/*
 * Cuts square cells out of a loaded picture and draws them as icons. A picture owns one texture
 * reference and gives it up on destruction, or earlier in reset_all for the global one. The
 * registry and the global picture are function-local statics, built on first use.
 */
#include "backends/d3d_font_icons.h"

#include "backends/d3d_app.h"

#include "backends/d3d_texture.h"
#include "platform/d3d9.h"
#include "shell/settings.h"

#include <map>

namespace {

std::map<std::int32_t, std::shared_ptr<D3DFont_UserIcon>>& registry()
{
  static std::map<std::int32_t, std::shared_ptr<D3DFont_UserIcon>> r;
  return r;
}

D3DTexture* load_picture(const char16_t* path)
{
  D3DTexture* t = nullptr;
  if (path && *path) D3DTexture::GetByPath(&t, path, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT);
  return t;
}

}  // namespace

// The image size is preferred and the texture size stands in when it is zero. A 256 pixel wide
// image with 24 pixel cells gives 10 columns, and the leftover strip is unused.
D3DFont_UserIcon::D3DFont_UserIcon(const char16_t* path, std::int32_t cell) : cell_size(cell)
{
  texture = load_picture(path);
  if (texture && cell > 0) {
    columns = static_cast<std::int32_t>(texture->image_width ? texture->image_width : texture->width) / cell;
    rows = static_cast<std::int32_t>(texture->image_height ? texture->image_height : texture->height) / cell;
  } else {
    columns = rows = 1;
  }
}

D3DFont_UserIcon::~D3DFont_UserIcon()
{
  if (texture) texture->Release();
}

void D3DFont_UserIcon::DrawIcon(std::int32_t n, const float* d, D3DCOLOR colour)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  // A cell wider than the image gives zero columns, which would divide by zero below.
  if (!texture || !dev || columns <= 0 || n < 0) return;
  const bool unscaled = static_cast<std::int32_t>(d[2] - d[0]) == cell_size;
  const std::uint32_t filter = unscaled ? D3DTEXF_POINT : D3DTEXF_LINEAR;
  dev->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
  dev->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
  dev->SetSamplerState(0, D3DSAMP_MIPFILTER, !unscaled && settings::MipMap ? D3DTEXF_LINEAR : D3DTEXF_NONE);
  // With 16 columns of 16 pixel cells, icon 18 starts at x 32, y 16.
  const float x = static_cast<float>((n % columns) * cell_size);
  const float y = static_cast<float>((n / columns) * cell_size);
  const float source[4] = {x, y, x + static_cast<float>(cell_size), y + static_cast<float>(cell_size)};
  texture->Draw(d, source, colour, 0.0f);
}

namespace font_icons {

D3DFont_UserIcon& global()
{
  static D3DFont_UserIcon picture;
  return picture;
}

void reset_all()
{
  D3DFont_UserIcon& g = global();
  if (g.texture) g.texture->Release();
  g.texture = nullptr;
  g.columns = g.rows = g.cell_size = 16;
  registry().clear();
}

}  // namespace font_icons

std::pair<std::shared_ptr<D3DFont_UserIcon>, bool> user_icon_registry_insert(std::int32_t id,
                                                                             std::shared_ptr<D3DFont_UserIcon> icon)
{
  // emplace leaves an existing entry alone, so a duplicate id yields the stored icon and false.
  const auto [it, inserted] = registry().emplace(id, std::move(icon));
  return {it->second, inserted};
}
