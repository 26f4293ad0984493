#pragma once
// The rows of a page's list: a text with its colours and flags, whether it
// can be chosen (types 2 and 3) and the value it stands for.
#include "menu_toolkit/grid.h"

#include <cstdint>
#include <string>

namespace menu2 {
class CMenu2;
class CMenu2Item;
}  // namespace menu2

// Row flags of system-menu rows and buttons.
inline constexpr uint32_t kPageButtonFlags = 0x10000;
inline constexpr int kRowSelectable = 3;
inline constexpr int kRowText = 0;

struct page_row_t {
  int type = kRowText;
  int value = 0;
};

// Appends a row to the current column; `dimmed` is its colour in a menu
// behind the active one.
void AddPageRow(menu2::CMenu2& menu, std::u16string text, int type, int value, uint32_t colour, uint32_t dimmed,
                uint32_t flags);
// The row's data; a plain text row for an item without any.
page_row_t PageRowOf(const menu2::CMenu2Item& item);
inline bool IsSelectableRow(const page_row_t& row) { return row.type == 2 || row.type == 3; }
// The row under a decided cursor in the current column; null without one.
menu2::CMenu2Item* DecidedRow(menu2::CMenu2& menu, const menu2::Cell* cursor);
