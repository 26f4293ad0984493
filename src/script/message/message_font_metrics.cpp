/*
 * Adapts an open D3DFont to the measurements the text layout asks for. A static map keyed by font
 * pointer owns the adapters: MessageFontOf adds an entry on demand and CloseMessageFont erases it,
 * so an adapter pointer must not be kept past the close.
 */
#include "script/message/message_font_metrics.h"

#include "backends/d3d_font.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace {

std::map<D3DFont*, std::unique_ptr<D3DMessageFont>>& adapters()
{
  static std::map<D3DFont*, std::unique_ptr<D3DMessageFont>> map;
  return map;
}

}  // namespace

std::int32_t D3DMessageFont::Width(std::u16string_view text) const
{
  D3DFont::measure_t m{};
  m.begin = text.data();
  m.end = text.data() + text.size();
  m.flags = font_->flags;
  m.icon = &font_->icon;
  D3DFont::Measure(font_->shared.get(), m);
  // The scaled width is cut to whole pixels, so 10 units at scale 1.25 give 12.
  return static_cast<std::int32_t>(m.size.cx * font_->scale[0]);
}

std::int32_t D3DMessageFont::Size() const
{
  // lfHeight may be negative in GDI, meaning character height instead of cell height; only its
  // magnitude is used.
  return font_->shared ? std::abs(font_->shared->description.font.lfHeight) : 0;
}

std::int32_t D3DMessageFont::Style() const
{
  const std::int32_t own = font_->shared ? font_->shared->description.flags & 7 : 0;
  return font_->flags | own;
}

std::uint32_t D3DMessageFont::ApplyMarkup(std::uint32_t colour, std::u16string_view escape) const
{
  if (escape.size() < 2) return colour;
  D3DCOLOR current = colour;
  parse_colour_escape(font_->colour, &current, font_->flags, escape.data(), 1,
                      static_cast<std::int32_t>(escape.size()) - 1);
  return current;
}

const D3DMessageFont* MessageFontOf(D3DFont* font)
{
  if (!font) return nullptr;
  auto& slot = adapters()[font];
  if (!slot) slot = std::make_unique<D3DMessageFont>(font);
  return slot.get();
}

void CloseMessageFont(D3DFont* font)
{
  if (!font) return;
  // The adapter holds the raw font pointer, so it goes before the font does.
  adapters().erase(font);
  D3DFont::Release(font);
}
