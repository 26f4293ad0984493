/*
 * Draws the text of a menu item with a shadow and fits it into its cell. DrawItemText picks the
 * placement flags and the item's cache, LayoutText measures and works out scale and offset when
 * the cache does not match, and DrawAt makes the shadow and text passes. The font's flags and
 * scale are changed for a draw and put back afterwards, the flags without their low three bits.
 */
#include "backends/d3d_font.h"
#include "foundation/text_regex.h"
#include "foundation/utf_text.h"
#include "menu_toolkit/line_end_language.h"
#include "menu_toolkit/menu_item.h"
#include "shell/local_text.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace menu2 {

namespace {

// Only the end of a text is matched: the rest cannot change the result
// beyond holding a line break, and the matcher's work stays bounded.
constexpr std::size_t kMatchedTail = 256;

bool IsLineTerminator(wchar_t c) { return c == L'\n' || c == L'\r' || c == 0x2028 || c == 0x2029; }

const LineEndRules& BuiltRules()
{
  // Built on first use and kept for the rest of the run, so later calls do not read the two
  // strings again.
  static const LineEndRules rules = MakeLineEndRules(system_text(227), system_text(228));
  return rules;
}

}  // namespace

// Fades the shadow faster than the text: alpha 255 gives 90, but 128 gives only 14.
std::uint32_t ShadowAlpha(std::uint32_t a)
{
  const double factor = a == 255 ? 1.0 : std::pow(double(a) / 255.0, 1.6817928305);
  return static_cast<std::uint32_t>(std::clamp(std::trunc(double(a) * factor * 0.35355339), 0.0, 255.0));
}

namespace {

void DrawAt(D3DFont& font, float x, float y, std::int32_t style, std::uint32_t color, std::uint32_t shadow,
            const char16_t* text, std::int32_t length)
{
  const std::int32_t plain = style & ~7;
  const char16_t* end = text + length;
  const std::uint32_t alpha = ShadowAlpha(color >> 24);
  // A shadow of 0 means none, so a black shadow needs a nonzero top byte. That byte has no other
  // effect, since the alpha comes from the text colour.
  if (shadow != 0 && alpha != 0) {
    static const D3DFont::offset_t kRing[8] = {{-0.92f, -0.38f}, {0.92f, -0.38f}, {-0.92f, 0.38f}, {0.92f, 0.38f},
                                               {-0.38f, -0.92f}, {0.38f, -0.92f}, {-0.38f, 0.92f}, {0.38f, 0.92f}};
    // The ring grows with the glyphs: a height of 24 keeps the offsets as listed, and 48 doubles
    // 0.92 to 1.84.
    const float spread = std::max(0.0f, float(font.shared->glyph_height) / 24.0f);
    D3DFont::offset_t ring[8];
    for (int i = 0; i < 8; ++i) ring[i] = {kRing[i].x * spread, kRing[i].y * spread};
    font.colour = (shadow & 0xFFFFFFu) | (alpha << 24);
    font.pending_colour = 0;
    font.flags = plain | 0x900;
    D3DFont::Draw(font.shared.get(), x, y, ring, 8, text, end, font.scale, nullptr, font.flags, font.colour,
                  &font.pending_colour, &font.current_colour, &font.icon);
    font.flags = plain;
  }
  font.colour = color;
  // Cleared again so that nothing the shadow pass left here carries over into the text pass.
  font.pending_colour = 0;
  D3DFont::Draw(font.shared.get(), x, y, nullptr, 0, text, end, font.scale, nullptr, font.flags, font.colour,
                &font.pending_colour, &font.current_colour, &font.icon);
}

}  // namespace

LineEndRules MakeLineEndRules(std::u16string_view from, std::u16string_view to)
{
  static const std::wstring_view kSpecial = L"^$\\.*+?()[]{}|/";
  LineEndRules rules;
  // Characters pair up by index, and the surplus of the longer string is ignored.
  const std::size_t n = std::min(from.size(), to.size());
  for (std::size_t i = 0; i < n; ++i) {
    std::u32string pattern = U"^(.*)";
    // A character with a meaning in patterns is escaped to match itself: a full stop would
    // otherwise match nearly anything.
    if (kSpecial.find(static_cast<wchar_t>(from[i])) != std::wstring_view::npos) pattern += U'\\';
    pattern += static_cast<char32_t>(from[i]);
    pattern += U"(\\s*)$";
    rules.emplace_back(std::move(pattern), static_cast<char32_t>(to[i]));
  }
  return rules;
}

// Replaces the last character before any trailing white space and keeps that space: with a rule
// from comma to semicolon, "ab,  " becomes "ab;  ". Rules run in order on the result so far, so a
// later rule can replace what an earlier one put in.
std::u16string SubstituteLineEnd(const std::u16string& text, const LineEndRules& rules)
{
  std::wstring copy = u16_to_wide(text);
  bool any = false;
  for (const auto& [pattern, replacement] : rules) {
    // A text of 300 characters is cut at 44, and the last 256 are matched.
    const std::size_t cut = copy.size() > kMatchedTail ? copy.size() - kMatchedTail : 0;
    const std::wstring_view head(copy.data(), cut);
    // The head is not given to the matcher, so a line break in it, which rules out a match of the
    // whole text, is looked for here.
    if (std::any_of(head.begin(), head.end(), IsLineTerminator)) continue;
    const std::wstring tail = copy.substr(cut);
    const wide_regex re(std::wstring(pattern.begin(), pattern.end()));
    const auto m = re.match(tail);
    if (!m) continue;
    copy = std::wstring(head) + m->str(1) + static_cast<wchar_t>(replacement) + m->str(2);
    any = true;
  }
  return any ? wide_to_u16(copy) : text;
}

void CMenu2Item::CDefaultDraw::operator()(const CMenu2&, const SDrawParam& p) const
{
  if (!p.item || !p.font) return;
  DrawItemText(p, *p.font, p.item->colors[std::clamp(p.state, 0, 2)], p.item->shadow_color, nullptr,
               p.item->text.c_str(), static_cast<std::int32_t>(p.item->text.size()));
}

void CMenu2Item::DrawItemText(const SDrawParam& cell, D3DFont& font, std::uint32_t color, std::uint32_t shadow,
                              const float* offset, const char16_t* text, std::int32_t length)
{
  const std::uint32_t text_flags = cell.item ? cell.item->flags & kTextPlacement : 0;
  STextCache* cache = nullptr;
  // Text at the plain top placement needs no measuring, so no cache is made for it.
  if (cell.item && text_flags != kTextTop) {
    if (!cell.item->text_cache) cell.item->text_cache = std::make_unique<STextCache>();
    cache = cell.item->text_cache.get();
  }
  LayoutText(cell, font, color, shadow, offset, text, length, text_flags, cache);
}

void CMenu2Item::LayoutText(const SDrawParam& cell, D3DFont& font, std::uint32_t color, std::uint32_t shadow,
                            const float* offset, const char16_t* text, std::int32_t length, std::uint32_t text_flags,
                            STextCache* cache)
{
  if (!text) return;
  // A length of -1 means zero-terminated text. Empty or fully transparent text returns before the
  // font is touched.
  if (length == -1) length = static_cast<std::int32_t>(std::char_traits<char16_t>::length(text));
  if (length <= 0 || (color >> 24) == 0) return;
  const std::uint32_t item_flags = cell.item ? cell.item->flags : 0;
  const std::int32_t saved = font.flags;
  const std::int32_t style = font.flags | ((item_flags & kItemTextStyle) ? FONT_NO_ESCAPE : 0);
  const float ox0 = offset ? offset[0] : 0.0f, oy0 = offset ? offset[1] : 0.0f;
  // Without a cache the placement flags have no effect, and the text starts at the cell's corner.
  // Adding 0.5 and truncating puts it on a whole pixel, 10.6 becoming 11.
  if (!cache || text_flags == kTextTop) {
    font.flags = style & ~7;
    DrawAt(font, std::trunc(cell.x + ox0 + 0.5f), std::trunc(cell.y + oy0 + 0.5f), style, color, shadow, text, length);
    font.flags = saved & ~7;
    return;
  }
  const std::uint32_t revision = cell.item ? cell.item->revision : 0;
  // The text and the placement flags are not compared, so a change to them takes effect only with
  // a new revision or another mismatch. The scale compared is the font's own, not the shrunken
  // one.
  if (cache->revision != revision || cache->font != &font || cache->cell_w != cell.w || cache->cell_h != cell.h ||
      cache->font_scale_x != font.scale[0] || cache->font_scale_y != font.scale[1]) {
    *cache = STextCache{revision, &font, cell.w, cell.h, font.scale[0], font.scale[1]};
    font.flags = (style & ~7) | FONT_MEASURE_ICON;
    // Substitution works on this copy, which is used for measuring; DrawAt gets the caller's text.
    std::u16string measured(text, static_cast<std::size_t>(length));
    if ((item_flags & kItemLineEndSubstitution) && line_end_language()->substitutes_line_ends())
      measured = SubstituteLineEnd(measured, BuiltRules());
    D3DFont::measure_t m{};
    m.begin = measured.data();
    m.end = measured.data() + measured.size();
    m.flags = font.flags;
    D3DFont::Measure(font.shared.get(), m);
    font.flags = style & ~7;
    const float mw = float(m.size.cx), mh = float(m.size.cy);
    float sx = font.scale[0], sy = font.scale[1];
    float ew = mw * sx, eh = mh * sy;
    // Shrinking leaves two pixels of the width free. Text 200 wide at scale 1 in a cell of 100
    // gets the scale 98 / 200 = 0.49 and the width 98.
    if ((text_flags & kTextShrinkX) && cell.w - 2.0f < ew) {
      sx = (cell.w - 2.0f) / std::max(mw, 1.0f);
      ew = cell.w - 2.0f;
    }
    if ((text_flags & kTextShrinkY) && cell.h < eh) {
      sy = cell.h / std::max(mh, 1.0f);
      eh = cell.h;
    }
    const std::uint32_t horizontal = text_flags & 0x30000, vertical = text_flags & 0x300000;
    cache->scale_x = sx;
    cache->scale_y = sy;
    // A horizontal value other than centre or right means left, while a vertical one other than
    // top or bottom means centre. In the example of 98 in 100, centring gives an offset of 1.
    cache->offset_x = horizontal == kTextCentre ? (cell.w - ew) * 0.5f : horizontal == kTextRight ? cell.w - ew : 0.0f;
    cache->offset_y = vertical == kTextTop ? 0.0f : vertical == kTextBottom ? cell.h - eh : (cell.h - eh) * 0.5f;
  }
  font.flags = style & ~7;
  // The shrunken scale must not stay in the font: the next call would compare it with the cache,
  // miss, and shrink from it again.
  const float saved_scale[2] = {font.scale[0], font.scale[1]};
  font.scale[0] = cache->scale_x;
  font.scale[1] = cache->scale_y;
  DrawAt(font, std::trunc(cell.x + cache->offset_x + ox0 + 0.5f), std::trunc(cell.y + cache->offset_y + oy0 + 0.5f),
         style, color, shadow, text, length);
  font.scale[0] = saved_scale[0];
  font.scale[1] = saved_scale[1];
  font.flags = saved & ~7;
}

}  // namespace menu2
