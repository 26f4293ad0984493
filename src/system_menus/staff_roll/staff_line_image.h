#pragma once
// A staff line drawn once, shadow and text, into a texture of its own, so
// that each frame shows it as one quad. Laying the line out and drawing its
// glyphs every frame costs far more: the roll's large fonts keep fewer
// glyphs in their glyph texture than a line uses, so every line filled and
// sent that texture again glyph after glyph.
#include <cstdint>
#include <optional>
#include <string>

#include "backends/texture_ref.h"

struct D3DFont;
class state_scope_t;

struct staff_line_image {
  texture_ref texture;  // empty when no part of the line is on the screen
  int32_t left = 0;     // the screen column of the texture's first column
  uint32_t colour = 0;  // the text colour it holds
};

// The text at screen column x with its shadow one pixel down and right, as
// the font draws them on the screen, with colours multiplied by alpha;
// nothing when the line is taller than the screen or no texture can be made.
std::optional<staff_line_image> RenderStaffLine(D3DFont& font, int32_t x, const std::u16string& text, uint32_t shadow,
                                                uint32_t colour);

// Shows the image of a line whose text is at height y.
void DrawStaffLine(const staff_line_image& image, const D3DFont& font, double y);

// Samples the first texture unfiltered while `states` last, for a texture
// drawn texel for pixel: the same picture, which the screen then shows
// moved along by a copy when that is all that changed.
void SampleTexelForPixel(state_scope_t& states);

// Draws the text with the font at (x, y), glyph by glyph.
void DrawStaffText(D3DFont& font, float x, float y, const std::u16string& text, uint32_t colour);
