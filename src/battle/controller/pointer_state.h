// The mouse pointer as the battle's input sees it: active while it is
// shown and moved, inactive after key input until it moves again.
#pragma once

namespace tobiro::battle {

bool pointer_active();
// Key input took over: the pointer hides until it moves again.
void make_pointer_inactive();

}  // namespace tobiro::battle
