// The battle menu and the shortcut keys: the camp opened over the running
// battle on the battle's data gateway, which the camp's battle link hands
// out. The camp blocks the controller while it lives; once it closes the
// battle takes commands again.
#include <cstdint>
#include <memory>

#include "battle/controller/main.h"
#include "camp/camp_links.h"
#include "camp/facilities/camp_run.h"

namespace tobiro::battle {

namespace {

constexpr int base_camp = 1;
constexpr int shortcut_camp = 10;

}  // namespace

bool field_commands_t::open_battle_menu(inputter::state_t& state, const menu_poll_t&)
{
  return hub.open_modal_and_finish(state,
                                   camp::run_camp_from_battle(camp::battle_link()->make_battle_io(), base_camp, 0));
}

void field_commands_t::open_shortcut_menu(inputter::state_t& state, std::int32_t number)
{
  hub.open_modal_and_finish(
      state, camp::run_camp_from_battle(camp::battle_link()->make_battle_io(), shortcut_camp, number - 1));
}

}  // namespace tobiro::battle
