#include "menu_toolkit/list_menu.h"

namespace menu2 {

bool CMenu2::MovePointerToCursor(bool, bool) { return true; }

std::uint32_t CMenu2::Input(const SInputEvent&, std::uint32_t input_flags) { return input_flags; }

}  // namespace menu2
