// Action and facing input, the cursor target and the previews on the stage.
#include "battle/controller/main.h"

namespace tobiro::battle {

action_input_t main_t::poll_action(inputter::state_t&) { return {}; }

facing_input_t main_t::poll_facing(inputter::state_t&) { return {}; }

void main_t::resolve_cursor_target() {}

void main_t::update_marker() {}

void main_t::update_aim_overlay() {}

void main_t::refresh_aim_overlay() {}

void main_t::update_attack_preview(bool) {}

}  // namespace tobiro::battle
