#pragma once
// A message-window font as the text layout sees it: widths measured with
// the font's own layout rules, its character height, its style word and
// the colour its escapes give. One adapter per open font, dropped when the
// font is closed through CloseMessageFont.
#include "script/message/message_layout.h"

struct D3DFont;

class D3DMessageFont : public MessageFontMetrics {
 public:
  explicit D3DMessageFont(D3DFont* font) : font_(font) {}
  std::int32_t Width(std::u16string_view text) const override;
  std::int32_t Size() const override;
  std::int32_t Style() const override;
  std::uint32_t ApplyMarkup(std::uint32_t colour, std::u16string_view escape) const override;
  D3DFont* font() const { return font_; }

 private:
  D3DFont* font_;
};

// The adapter of an open font (made on first use); null for null.
const D3DMessageFont* MessageFontOf(D3DFont* font);
// Drops the font's adapter and releases the font.
void CloseMessageFont(D3DFont* font);
