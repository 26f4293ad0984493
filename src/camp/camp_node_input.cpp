// The input a camp menu takes beside its list: the page inputs it refuses,
// the player switch and the shortcut numbers.
#include "backends/input/di_application.h"
#include "game_data/keys/input_state_table.h"
#include "game_data/keys/key_bindings.h"
#include "camp/camp_node.h"
#include "camp/player_switch.h"
#include "camp/camp_system.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {

namespace {

std::int32_t page_refusal(std::int32_t code)
{
  if (code == std::int32_t(menu2::Input_ID::PageUp)) return battle::input_entry_held(battle::kNextPageEntry) ? -1 : 0;
  if (code == std::int32_t(menu2::Input_ID::PageDown))
    return battle::input_entry_held(battle::kPreviousPageEntry) ? -1 : 0;
  return 0;
}

}  // namespace

std::int32_t menu_node_t::refuse_input(std::int32_t code) { return page_refusal(code); }

std::int32_t quantity_page_input(std::int32_t code)
{
  if (code == std::int32_t(menu2::Input_ID::Left)) return std::int32_t(menu2::Input_ID::PageDown);
  if (code == std::int32_t(menu2::Input_ID::Right)) return std::int32_t(menu2::Input_ID::PageUp);
  return page_refusal(code);
}

// The switch key must not fire while the developer overlay's hot key is
// held, and its pad button not while a trigger is held either.
void menu_node_t::input(const inputter::state_t& state)
{
  if (!switchable() || !state.accept || !menu || !menu->list().IsActive() || !menu->list().IsInActiveGroup()) return;
  const battle::input_mods_t mods = battle::input_mods_t::from(!debugdraw::debug_key_held(system->debug.get()));
  const bool fired = battle::key_bindings().bind15.trigger(mods, false).fired;
  if ((fired || battle::input_entry_pressed(battle::kNextPageEntry)) && switch_active_player(3))
    ui_sound::play(u"se001");
}

std::int32_t pressed_shortcut_number()
{
  const std::uint32_t triggers = DIApplication::GetTriggers();
  const battle::input_mods_t mods = battle::input_mods_t::from(triggers == 0);
  std::array<battle::key_binding_t, 10>& slots = battle::key_bindings().number_slots;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].trigger(mods, false).fired) return std::int32_t(i);
  if (triggers != 1 && triggers != 2) return -1;
  constexpr std::int32_t kNumbers[battle::kPadNumberEntries] = {0, 1, 2, 3, 4, 4};
  for (int i = 0; i < battle::kPadNumberEntries; ++i)
    if (battle::input_entry_pressed(battle::kFirstPadNumberEntry + i)) return kNumbers[i] + (triggers == 2 ? 5 : 0);
  return -1;
}

}  // namespace tobiro::camp
