// The modifier keys a camp list reads while it builds or when a row is
// chosen: Shift shows the organize row, Control moves a whole stack.
#pragma once

namespace tobiro::camp {

bool shift_held();
bool control_held();

}  // namespace tobiro::camp
