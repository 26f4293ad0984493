/*
 * Draws text with one cached font, which DrawOverlayText opens when needed and replaces when the
 * requested font header differs.
 */
#include "backends/overlay_text.h"

#include "backends/d3d_font.h"

#include <utility>

namespace {

D3DFont* font = nullptr;
FontDesc font_desc{};

}  // namespace

bool DrawOverlayText(const FontDesc& desc, const std::u16string& text, int x, int y, D3DCOLOR colour)
{
  // Releasing clears the pointer, so the block below opens the new font; if that fails, the next
  // call tries again.
  if (font && !same_font_header(font_desc.font, desc.font)) ReleaseOverlayText();
  if (!font) {
    if (FAILED(D3DFont::Open(&font, desc, 0)) || !font) return false;
    font_desc = desc;
  }
  return SUCCEEDED(D3DFont::Draw(font->shared.get(), float(x), float(y), nullptr, 0, text.data(),
                                 text.data() + text.size(), font->scale, nullptr, font->flags, colour,
                                 &font->pending_colour, &font->current_colour, &font->icon));
}

void ReleaseOverlayText()
{
  if (font) D3DFont::Release(std::exchange(font, nullptr));
}
