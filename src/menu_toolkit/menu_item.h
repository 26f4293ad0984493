#pragma once
// One row of a list menu: its text, a help text for the balloon, a text
// colour per menu state, flags, the owner's payload and a revision counter
// by which the menu notices changes.
#include "menu_toolkit/any_value.h"
#include "menu_toolkit/grid.h"

#include <cstdint>
#include <string>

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

 private:
  void SetColors(std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

}  // namespace menu2
