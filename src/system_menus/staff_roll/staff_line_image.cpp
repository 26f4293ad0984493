/*
 * Renders a line of text over its shadow into a texture cut to the screen's width, then shows that
 * texture as a quad at the height the line has reached. The rendered pixels already carry their
 * alpha, so the blending in both steps has to match. No image at all means that rendering failed,
 * while an image with an empty texture means that nothing of the line lies on the screen.
 */
#include "system_menus/staff_roll/staff_line_image.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "backends/d3d_texture.h"
#include "backends/state_scope.h"

namespace {

// The screen size: what the text would be clipped to.
bool screen_size(int32_t* width, int32_t* height)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  IDirect3DSurface9* target = nullptr;
  if (dev == nullptr || FAILED(dev->GetBackBuffer(0, 0, 0, &target)) || target == nullptr) return false;
  D3DSURFACE_DESC desc{};
  target->GetDesc(&desc);
  // GetBackBuffer hands out a reference, which has to be given back once the description is
  // copied.
  target->Release();
  *width = static_cast<int32_t>(desc.Width);
  *height = static_cast<int32_t>(desc.Height);
  return true;
}

}  // namespace

std::optional<staff_line_image> RenderStaffLine(D3DFont& font, int32_t x, const std::u16string& text, uint32_t shadow,
                                                uint32_t colour)
{
  D3DFont::SSharedObject* data = font.shared.get();
  int32_t screen_width = 0, screen_height = 0;
  if (data == nullptr || !screen_size(&screen_width, &screen_height)) return std::nullopt;
  int32_t lines = 1;
  D3DFont::measure_t m{{0, 0}, text.data(), text.data() + text.size(), font.flags, &lines, &font.icon};
  D3DFont::Measure(data, m);
  // Glyph quads reach a cell past the last pen position; the shadow one
  // pixel further.
  const int32_t reach = std::max(data->cell_width, data->em) + 2;
  // One row is added for the shadow: a single line with a cell height of 30 and a row height of 32
  // needs 33.
  const int32_t height = lines * std::max(data->cell_height, data->row_height) + 1;
  if (height > screen_height) return std::nullopt;
  staff_line_image image;
  image.colour = colour;
  // Columns off the screen get no texels. With x = -20, a text width of 300 and a reach of 50, the
  // texture covers columns 0 to 330 and the pen starts at -20 inside it.
  image.left = std::max(x, 0);
  const int32_t right = std::min(x + static_cast<int32_t>(m.size.cx) + reach, screen_width);
  // This still counts as a result, so the caller keeps the empty image instead of rendering again
  // or drawing glyph by glyph.
  if (right <= image.left) return image;
  D3DTexture* texture = nullptr;
  if (FAILED(D3DTexture::CreateNew(static_cast<uint32_t>(right - image.left), static_cast<uint32_t>(height), &texture,
                                   D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT)))
    return std::nullopt;
  image.texture = texture_ref(texture);
  if (FAILED(D3D_SetRenderTarget(texture))) {
    D3D_SetRenderTarget(nullptr);
    return std::nullopt;
  }
  IDirect3DDevice9Ex* dev = d3d_device();
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
  {
    state_scope_t states;
    set_coverage_blend(states);
    // The font's vertical adjustment is cancelled here and added back by DrawStaffLine, so an
    // adjustment of 3 puts the pen at -3.
    const float pen_x = static_cast<float>(x - image.left), pen_y = static_cast<float>(-data->vertical_adjust);
    DrawStaffText(font, pen_x + 1.0f, pen_y + 1.0f, text, shadow);
    DrawStaffText(font, pen_x, pen_y, text, colour);
  }
  D3D_SetRenderTarget(nullptr);
  return image;
}

void DrawStaffLine(const staff_line_image& image, const D3DFont& font, double y)
{
  D3DTexture* texture = image.texture.get();
  if (texture == nullptr || !font.shared) return;
  // The row the font's glyphs start at for a text at y, the row above for
  // any part of one: lines rising past the top move on a row at a time
  // with the others.
  const float top = std::floor(static_cast<float>(y) + static_cast<float>(font.shared->vertical_adjust));
  const float w = static_cast<float>(texture->image_width), h = static_cast<float>(texture->image_height);
  const float d[4] = {static_cast<float>(image.left), top, static_cast<float>(image.left) + w, top + h};
  const float source[4] = {0.0f, 0.0f, w, h};
  state_scope_t states;
  // The source factor is ONE because the texels are already multiplied by alpha; SRCALPHA would
  // apply it twice and darken the glyph edges.
  states.render(D3DRS_SRCBLEND, D3DBLEND_ONE);
  states.render(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  SampleTexelForPixel(states);
  texture->Draw(d, source, 0xFFFFFFFF, 0.0f);
}

void SampleTexelForPixel(state_scope_t& states)
{
  states.sampler(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  states.sampler(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  states.sampler(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
}

void DrawStaffText(D3DFont& font, float x, float y, const std::u16string& text, uint32_t colour)
{
  font.colour = colour;
  font.pending_colour = 0;
  D3DFont::Draw(font.shared.get(), x, y, nullptr, 0, text.data(), text.data() + text.size(), font.scale, nullptr,
                font.flags, font.colour, &font.pending_colour, &font.current_colour, &font.icon);
}
