/*
 * Stores each row's type and value as the payload of its list item and reads them back when a row
 * is decided.
 */
#include "system_menus/system_menu/page_rows.h"

#include "menu_toolkit/list_menu.h"

void AddPageRow(menu2::CMenu2& menu, std::u16string text, int type, int value, uint32_t colour, uint32_t dimmed,
                uint32_t flags)
{
  menu2::CMenu2Item item(flags, std::move(text), colour, any::CAny::FromObject(page_row_t{type, value}));
  item.colors[2] = dimmed;
  menu.AddItem(std::move(item));
}

page_row_t PageRowOf(const menu2::CMenu2Item& item)
{
  return item.payload.Holds<page_row_t>() ? item.payload.As<page_row_t>() : page_row_t{};
}

menu2::CMenu2Item* DecidedRow(menu2::CMenu2& menu, const menu2::Cell* cursor)
{
  if (!cursor) return nullptr;
  std::deque<menu2::CMenu2Item>& rows = menu.CurrentItems();
  // The cursor's row is checked against the current column, so an index outside it gives null.
  if (cursor->row < 0 || cursor->row >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(cursor->row)];
}
