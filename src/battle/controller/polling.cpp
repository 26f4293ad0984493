// The command polls, and the buffer that keeps the commands given while
// the battle is busy until the controller may take them.
#include <cfloat>

#include "backends/input/di_application.h"
#include "battle/controller/binding_rows.h"
#include "battle/controller/input_rules.h"
#include "battle/controller/main.h"
#include "battle/controller/pointer_state.h"
#include "battle/system/battle_system.h"
#include "dungeon/grid.h"
#include "game_data/keys/key_bindings.h"
#include "game_data/keys/key_input.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "platform/clock.h"
#include "platform/input/virtual_keys.h"
#include "runtime/core.h"
#include "runtime/debug_overlay.h"

namespace tobiro::battle {
namespace {

constexpr int kRightButton = 1;
constexpr int kFifthButton = 4;
constexpr std::int32_t kFirstSpecial = 0x10000050;

// Takes the buffered command when it is fresh; the buffer is emptied
// either way.
polled_t take_buffered(input_reader_t::pending_command_t& pending)
{
  const polled_t taken =
      is_fresh(pending.time, GetPreciseTime()) ? polled_t{pending.value, pending.by_pointer} : polled_t{};
  pending = {};
  return taken;
}

bool right_button_down() { return g_input && (g_input->mouse.buttons[kRightButton] & 0x80) != 0; }

// The commands are taken only in the player's command phase of an
// undecided battle, and only while the frame's input is still pending.
bool command_gate(const main_t& self, const inputter::state_t& state)
{
  return self.command_phase && self.undecided && state.accept;
}

}  // namespace

menu_poll_t input_reader_t::poll_menu(inputter::state_t& state, bool live)
{
  bool released_now = false;
  if (target_dirty && !right_button_down()) {
    target_dirty = false;
    released_now = true;
  }
  if (!live) {
    if (!command_gate(hub, state)) return {};
    const menu_poll_t taken = is_fresh(pending_menu.time, GetPreciseTime()) ? pending_menu.menu : menu_poll_t{};
    pending_menu = {};
    return taken;
  }
  const bool escape = code_pressed(kKeyboardDevice, vk::ESCAPE);
  bool click = false;
  if (hub.targeting.cursor->on_screen) {
    if (button_pressed(kRightButton))
      target_dirty = true;
    else if (released_now && button_released(kRightButton))
      click = true;
  }
  const fire_t fired =
      binding_rows::menu(*hub.bindings).trigger(input_mods_t::from(binding_allowed(hub)), escape || click);
  if (!fired.fired) return {};
  return {!aim_key_held, click && !escape};
}

polled_t input_reader_t::poll_shortcut(inputter::state_t& state, bool live)
{
  if (!live) return command_gate(hub, state) ? take_buffered(pending_shortcut) : polled_t{};
  std::int32_t number = 0;
  for (std::size_t i = 0; i < hub.bindings->number_slots.size(); ++i) {
    const fire_t fired = hub.bindings->number_slots[i].trigger(input_mods_t{true, true}, false);
    if (fired.fired && number == 0) number = std::int32_t(i) + 1;
  }
  if (number != 0) return {number, false};
  std::array<bool, 6> pressed{};
  for (int button = 1; button <= 6; ++button)
    pressed[std::size_t(button - 1)] = code_pressed(kPadDevice, std::uint16_t(button));
  return {pad_shortcut(DIApplication::GetTriggers(), pressed), false};
}

polled_t input_reader_t::poll_special(inputter::state_t& state, bool live)
{
  if (!live) return command_gate(hub, state) ? take_buffered(pending_special) : polled_t{};
  const input_mods_t mods = input_mods_t::from(binding_allowed(hub));
  polled_t result;
  std::int32_t id = kFirstSpecial;
  for (key_binding_t* binding : binding_rows::specials(*hub.bindings)) {
    if (binding && binding->trigger(mods, false).fired && result.value == 0) result.value = id;
    ++id;
  }
  return result;
}

std::int32_t input_reader_t::poll_switch_leader(inputter::state_t& state)
{
  if (!command_gate(hub, state) || !hub.system) return 0;
  const data::id_set_t& party = data::player_section_get();
  if (party.size() < 2) return 0;
  const bool fired =
      binding_rows::switch_leader(*hub.bindings).trigger(input_mods_t::from(binding_allowed(hub)), false).fired;
  if (!fired && !button_pressed(kFifthButton)) return 0;
  const std::shared_ptr<unit_t> player = hub.system->player_unit();
  if (!player || !player->record) return 0;
  return next_party_member(party, player->record->id);
}

std::int32_t input_reader_t::take_direction(const direction_record_t& record, bool immediate)
{
  if (record.event == 0 || record.direction8 == -1) return -1;
  if (record.event != 2 && !(GetPreciseTime() > last_step_time + 0.1)) return -1;
  if (!immediate && !diagonal_allows(record.direction8, diagonal_key_held)) return -1;
  make_pointer_inactive();
  force_target_resolution(hub);
  return record.direction8;
}

bool input_reader_t::capture_blocked()
{
  while (!hub.blockers.empty() && hub.blockers.back().expired()) hub.blockers.pop_back();
  return !hub.blockers.empty() || system_busy(*hub.system);
}

void input_reader_t::capture_input(inputter::state_t& state)
{
  if (capture_blocked()) {
    if (input_buffered) {
      pending_confirm.value = 0;
      pending_menu.menu = {};
      pending_cell.flag = false;
      pending_cell.cell = -1;
      pending_shortcut.value = 0;
      pending_shortcut.by_pointer = false;
      pending_special.value = 0;
      pending_special.by_pointer = false;
      input_buffered = false;
    }
    return;
  }
  if (!state.live) return;
  const double now = GetPreciseTime();
  if (swallow_pointer && !hub.is_busy()) swallow_pointer = false;
  const bool allowed = !debugdraw::debug_key_held(hub.system->debug.get());
  if (hub.bindings->bind2.trigger(input_mods_t::from(allowed), false).fired) {
    pending_confirm = {now, 1};
    input_buffered = true;
  }
  if (hub.targeting.cursor->on_screen && button_held(0) && (button_pressed(0) || pointer_mode == 3)) {
    const std::int32_t cell = std::int32_t(grid_no_at(hub.targeting.cursor->cell_x, hub.targeting.cursor->cell_y));
    if (cell != -1) {
      pending_cell = {now, cell, false};
      input_buffered = true;
    }
  }
  // A pointer command right after a modal opened by the pointer is dropped.
  const auto swallowed = [this](bool by_pointer) {
    if (!by_pointer || !swallow_pointer) return false;
    swallow_pointer = false;
    return true;
  };
  if (const menu_poll_t menu = poll_menu(state, true); menu.pressed && !swallowed(menu.by_pointer)) {
    pending_menu = {now, menu};
    input_buffered = true;
  }
  if (const polled_t shortcut = poll_shortcut(state, true); shortcut.value != 0 && !swallowed(shortcut.by_pointer)) {
    pending_shortcut = {now, shortcut.value, shortcut.by_pointer};
    input_buffered = true;
  }
  if (const polled_t special = poll_special(state, true); special.value != 0 && !swallowed(special.by_pointer)) {
    pending_special = {now, special.value, special.by_pointer};
    input_buffered = true;
  }
}

void input_reader_t::read_held_bindings(inputter::state_t& state)
{
  const input_mods_t mods = input_mods_t::from(!debugdraw::debug_key_held(hub.system->debug.get()));
  face_request = {};
  // The right stick aims by itself, and never asks to face an enemy.
  const bool stick_aims = state.input && state.input->right_stick.source != -1;
  aim_key_held = stick_aims || binding_rows::aim(*hub.bindings).held_any(mods, button_held(3));
  if (aim_key_held && !stick_aims) {
    const fire_t fired = binding_rows::face(*hub.bindings).trigger(mods, button_pressed(3));
    face_request = {fired.fired, button_pressed(3)};
  }
  diagonal_key_held = binding_rows::diagonal(*hub.bindings).held_any(mods, false);
}

}  // namespace tobiro::battle
