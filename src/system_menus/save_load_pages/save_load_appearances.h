#pragma once
// The looks of the slot grid: its frame with the grid's one-pixel lines, and
// a cursor whose corners stay on half pixels so it is sharp at any scale.
#include "menu_toolkit/cursor_appearance.h"
#include "menu_toolkit/frame_appearance.h"
#include "system_menus/save_load_pages/save_load_menu.h"

#include <cstdint>

// The standard frame with lines between the columns and between the rows of
// the list inside it; `lead_line` adds one at the start of the first column
// (the tab row separates every tab, the first included).
class save_load_menu_t::frame_appearance_t : public menu2::CStandardFrameAppearance {
 public:
  frame_appearance_t(std::uint32_t colour, int columns, int rows, bool lead_line);
  bool Draw(menu2::SAppearanceParam& param) override;

 private:
  std::uint32_t colour_;
  int columns_, rows_;
  bool lead_line_;
};

class save_load_menu_t::cursor_appearance_t : public menu2::CStandardCursorAppearance {
 public:
  cursor_appearance_t() : menu2::CStandardCursorAppearance(0.0f, 0.0f) {}
  bool Draw(menu2::SAppearanceParam& param) override;
};
