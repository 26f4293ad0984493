// The command polls and the completion of accepted commands.
#include "battle/controller/main.h"

namespace tobiro::battle {

menu_poll_t main_t::poll_menu(inputter::state_t&, bool) { return {}; }

polled_t main_t::poll_shortcut(inputter::state_t&, bool) { return {}; }

polled_t main_t::poll_special(inputter::state_t&, bool) { return {}; }

std::int32_t main_t::poll_switch_leader(inputter::state_t&) { return 0; }

std::int32_t main_t::take_direction(const direction_record_t&, bool) { return -1; }

void main_t::finish_input(inputter::state_t&, bool) {}

bool main_t::adopt_modal(std::weak_ptr<void>, bool) { return false; }

bool main_t::open_modal_and_finish(inputter::state_t&, std::weak_ptr<void>) { return false; }

void main_t::open_hud_menu(inputter::state_t&) {}

}  // namespace tobiro::battle
