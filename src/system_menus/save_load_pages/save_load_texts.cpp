/*
 * Looks up, formats and measures the texts of the save and load pages, and holds a few small rules
 * the pages share. Titles are fitted by measuring again after each dropped character.
 */
#include "system_menus/save_load_pages/save_load_texts.h"

#include "backends/d3d_font.h"
#include "foundation/format.h"
#include "menu_toolkit/frame_appearance.h"
#include "menu_toolkit/list_menu.h"
#include "script/system_flags.h"
#include "shell/ui_text_string.h"
#include "system_menus/save_load_pages/save_load_layout.h"

namespace {

constexpr int32_t kFrameMargin = 18;

}  // namespace

int32_t TextWidth(D3DFont& font, const std::u16string& text)
{
  D3DFont::measure_t m{};
  m.begin = text.data();
  m.end = text.data() + text.size();
  D3DFont::Measure(font.shared.get(), m);
  return static_cast<int32_t>(m.size.cx);
}

std::u16string SaveLoadText(int number) { return ui_text_string(ui_text_table::saveload, number); }

std::u16string SystemText(int number) { return ui_text_string(ui_text_table::system, number); }

std::u16string SlotNumberText(int slot) { return format_wide(u"%03d", slot + 1); }

std::u16string FitSnapshotTitle(std::u16string title, D3DFont& font, const save_load_layout& layout)
{
  // The 12s and the 8 are layout units. With a cell of 400, a thumbnail of 160 and 32 units making
  // 32 pixels, room is 208; a room below zero empties the title.
  const int32_t room = layout.cell_width - layout.thumb_width - LayoutPixels(12 + 12 + 8, layout.unit);
  while (!title.empty() && font.shared && TextWidth(font, title) > room) title.pop_back();
  return title;
}

bool OtherOperationAllowed(int mode) { return GetSystemFlag(mode ? LoadEnable : SaveEnable); }

void SetPageFrameMargins(menu2::CMenu2& list)
{
  auto* frame = dynamic_cast<menu2::CStandardFrameAppearance*>(list.frame.get());
  // Another kind of frame is left alone, and an unchanged one is not marked dirty again.
  if (!frame || (frame->corner_width == kFrameMargin && frame->corner_height == kFrameMargin)) return;
  frame->corner_width = kFrameMargin;
  frame->corner_height = kFrameMargin;
  frame->dirty = true;
}
