#include "menu_toolkit/list_menu.h"

namespace menu2 {

void CMenu2::Draw(bool frame_only)
{
  AutoSize();
  UpdateDecorations();
  if (frame_shown && frame) {
    frame->skip_blur = frame_only;
    DrawAppearance(*frame, frame_placement);
  }
}

void CMenu2::UpdateBalloon(Cell cell)
{
  if (!OnBalloon || cell == balloon.cell) return;
  balloon.cell = cell;
  balloon.Close();
  if (cell.column < 0) return;
  const CMenu2Item* item = GetItem(cell);
  if (!item) return;
  const SFloatRect r = GetCellRect(cell);
  const std::int32_t state = !IsInActiveGroup() ? 2 : focused ? 0 : 1;
  balloon.id = OnBalloon(*this, CMenu2Item::SBalloonParam{item, state, r.left, r.top, r.right - r.left, r.bottom - r.top});
}

}  // namespace menu2
