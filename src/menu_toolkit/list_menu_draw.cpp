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

}  // namespace menu2
