#pragma once
// One row of a list menu: its text, a help text for the balloon, a text
// colour per menu state, flags, the owner's payload and a revision counter
// by which the menu notices changes.
#include "menu_toolkit/any_value.h"
#include "menu_toolkit/grid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct D3DFont;
class CClipGuard;

namespace menu2 {

class CMenu2;

// Each colour channel halved, alpha kept.
inline std::uint32_t DimColor(std::uint32_t c) { return ((c >> 1) & 0x7F7F7Fu) | (c & 0xFF000000u); }

class CMenu2Item {
 public:
  CMenu2Item(std::uint32_t flags, std::u16string&& text, any::CAny&& payload = {});
  CMenu2Item(std::uint32_t flags, std::u16string&& text, std::uint32_t color, any::CAny&& payload = {});
  CMenu2Item(const CMenu2Item&) = delete;
  CMenu2Item& operator=(const CMenu2Item&) = delete;
  // Texts and payload move over, colours and flags are copied; both items'
  // revisions move on.
  CMenu2Item& operator=(CMenu2Item&& other);

  // Colours for the states: c, c and dimmed c.
  void SetColor(std::uint32_t color);
  void SetAccentColor();

  // One visible cell handed to the item draw callback; column -1 is the
  // fixed column and row -1 the header row.
  struct SDrawParam {
    D3DFont* font;
    const CMenu2Item* item;
    std::int32_t state;  // 0 focused menu, 1 in the active group, 2 behind it
    std::int32_t column, row;
    float x, y, w, h;
    CClipGuard* clip;  // the clip in force, for a callback that draws outside the cell
  };
  // Where the balloon of a cell is asked for.
  struct SBalloonParam {
    const CMenu2Item* item;
    std::int32_t state;  // 0 focused menu, 1 in the active group, 2 behind it
    float x, y, width, height;
  };
  // Where a text was last fitted into a cell, and for which keys.
  struct STextCache {
    std::uint32_t revision = 0;
    const D3DFont* font = nullptr;
    float cell_w = 0, cell_h = 0;
    float font_scale_x = 1, font_scale_y = 1;
    float scale_x = 1, scale_y = 1;
    float offset_x = 0, offset_y = 0;
  };
  // Draws the item's text into the cell with its text colour for the state.
  struct CDefaultDraw {
    void operator()(const CMenu2& menu, const SDrawParam& p) const;
  };
  // Draws a text into a cell with the item's placement flags and cache.
  static void DrawItemText(const SDrawParam& cell, D3DFont& font, std::uint32_t color, std::uint32_t shadow,
                           const float* offset, const char16_t* text, std::int32_t length);
  // Measures, fits and aligns a text in the cell (cached) and draws it with
  // an optional soft shadow; `length` -1 runs to the terminating zero.
  static void LayoutText(const SDrawParam& cell, D3DFont& font, std::uint32_t color, std::uint32_t shadow,
                         const float* offset, const char16_t* text, std::int32_t length, std::uint32_t text_flags,
                         STextCache* cache);

  // Asks the root list for the item's balloon; its id, or 0 for none.
  struct CDefaultBalloon {
    std::uint32_t operator()(const CMenu2& menu, const SBalloonParam& param) const;
  };

  std::u16string text;
  std::u16string balloon_text;
  std::uint32_t colors[3];
  std::uint32_t shadow_color = 0;
  std::uint32_t flags;
  any::CAny payload;
  std::uint32_t revision = 1;
  mutable std::unique_ptr<STextCache> text_cache;

 private:
  void SetColors(std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

// Placement flags of an item's text.
enum : std::uint32_t {
  kTextShrinkX = 0x1000,
  kTextShrinkY = 0x2000,
  kTextCentre = 0x10000,
  kTextRight = 0x20000,
  kTextTop = 0x100000,
  kTextBottom = 0x200000,
  kTextPlacement = 0x333000,
  kItemLineEndSubstitution = 0x400,
  kItemTextStyle = 0x800,
};

// The alpha of the soft shadow under a text of alpha `a`: fainter than the
// text, and fading faster than it.
std::uint32_t ShadowAlpha(std::uint32_t a);

// Pairs of (pattern, replacement) for the line-end substitution.
using LineEndRules = std::vector<std::pair<std::u32string, char32_t>>;
// A rule for each position that both texts have: a text ending in the
// first text's character (then white space only) is measured as if it
// ended in the second's.
LineEndRules MakeLineEndRules(std::u16string_view from, std::u16string_view to);
// The text with the first matching rules applied in order; the text itself
// when none matches.
std::u16string SubstituteLineEnd(const std::u16string& text, const LineEndRules& rules);

}  // namespace menu2
