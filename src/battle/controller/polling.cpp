// The command polls and the completion of accepted commands.
#include <cfloat>

#include "backends/input/di_application.h"
#include "battle/controller/binding_rows.h"
#include "battle/controller/input_rules.h"
#include "battle/controller/main.h"
#include "battle/controller/hud_menu_maker.h"
#include "battle/controller/pointer_state.h"
#include "battle/system/battle_system.h"
#include "game_data/keys/key_bindings.h"
#include "game_data/keys/key_input.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "platform/clock.h"
#include "platform/input/virtual_keys.h"
#include "runtime/core.h"
#include "runtime/ui_sound.h"

namespace tobiro::battle {
namespace {

constexpr int kRightButton = 1;
constexpr int kFifthButton = 4;
constexpr std::int32_t kFirstSpecial = 0x10000050;

// Takes the buffered command when it is fresh; the buffer is emptied
// either way.
polled_t take_buffered(main_t::pending_command_t& pending)
{
  const polled_t taken = is_fresh(pending.time, GetPreciseTime()) ? polled_t{pending.value, pending.by_pointer}
                                                                  : polled_t{};
  pending = {};
  return taken;
}

bool right_button_down()
{
  return g_input && (g_input->mouse.buttons[kRightButton] & 0x80) != 0;
}

// The commands are taken only in the player's command phase of an
// undecided battle, and only while the frame's input is still pending.
bool command_gate(const main_t& self, const inputter::state_t& state)
{
  return self.command_phase && self.undecided && state.accept;
}

}  // namespace


menu_poll_t main_t::poll_menu(inputter::state_t& state, bool live)
{
  bool released_now = false;
  if (target_dirty && !right_button_down()) {
    target_dirty = false;
    released_now = true;
  }
  if (!live) {
    if (!command_gate(*this, state)) return {};
    const menu_poll_t taken = is_fresh(pending_menu.time, GetPreciseTime()) ? pending_menu.menu : menu_poll_t{};
    pending_menu = {};
    return taken;
  }
  const bool escape = code_pressed(kKeyboardDevice, vk::ESCAPE);
  bool click = false;
  if (cursor->on_screen) {
    if (button_pressed(kRightButton))
      target_dirty = true;
    else if (released_now && button_released(kRightButton))
      click = true;
  }
  const fire_t fired = binding_rows::menu(*bindings).trigger(input_mods_t::from(binding_allowed(*this)), escape || click);
  if (!fired.fired) return {};
  return {!aim_key_held, click && !escape};
}

polled_t main_t::poll_shortcut(inputter::state_t& state, bool live)
{
  if (!live) return command_gate(*this, state) ? take_buffered(pending_shortcut) : polled_t{};
  std::int32_t number = 0;
  for (std::size_t i = 0; i < bindings->number_slots.size(); ++i) {
    const fire_t fired = bindings->number_slots[i].trigger(input_mods_t{true, true}, false);
    if (fired.fired && number == 0) number = std::int32_t(i) + 1;
  }
  if (number != 0) return {number, false};
  std::array<bool, 6> pressed{};
  for (int button = 1; button <= 6; ++button)
    pressed[std::size_t(button - 1)] = code_pressed(kPadDevice, std::uint16_t(button));
  return {pad_shortcut(DIApplication::GetTriggers(), pressed), false};
}

polled_t main_t::poll_special(inputter::state_t& state, bool live)
{
  if (!live) return command_gate(*this, state) ? take_buffered(pending_special) : polled_t{};
  const input_mods_t mods = input_mods_t::from(binding_allowed(*this));
  polled_t result;
  std::int32_t id = kFirstSpecial;
  for (key_binding_t* binding : binding_rows::specials(*bindings)) {
    if (binding && binding->trigger(mods, false).fired && result.value == 0) result.value = id;
    ++id;
  }
  return result;
}

std::int32_t main_t::poll_switch_leader(inputter::state_t& state)
{
  if (!command_gate(*this, state) || !system) return 0;
  const data::id_set_t& party = data::player_section_get();
  if (party.size() < 2) return 0;
  const bool fired = binding_rows::switch_leader(*bindings).trigger(input_mods_t::from(binding_allowed(*this)), false).fired;
  if (!fired && !button_pressed(kFifthButton)) return 0;
  const std::shared_ptr<unit_t> player = system->player_unit();
  if (!player || !player->record) return 0;
  return next_party_member(party, player->record->id);
}

std::int32_t main_t::take_direction(const direction_record_t& record, bool immediate)
{
  if (record.event == 0 || record.direction8 == -1) return -1;
  if (record.event != 2 && !(GetPreciseTime() > last_step_time + 0.1)) return -1;
  if (!immediate && !diagonal_allows(record.direction8, diagonal_key_held)) return -1;
  make_pointer_inactive();
  force_target_resolution(*this);
  return record.direction8;
}

void main_t::finish_input(inputter::state_t& state, bool sound)
{
  if (sound) ui_sound::play(u"se001");
  state.accept = false;
  check_battle_end(state);
}

bool main_t::adopt_modal(std::weak_ptr<void> modal, bool sound)
{
  if (modal.expired()) return false;
  if (system) system->keep_weak(modal);
  blockers.push_back(std::move(modal));
  if (sound) ui_sound::play(u"se001");
  return true;
}

bool main_t::open_modal_and_finish(inputter::state_t& state, std::weak_ptr<void> modal)
{
  if (!adopt_modal(std::move(modal), false)) return false;
  finish_input(state, true);
  swallow_pointer = true;
  return true;
}

void main_t::open_hud_menu(inputter::state_t& state)
{
  target_dirty = false;
  if (std::shared_ptr<void> menu = system ? hud_menu_maker()->make(*system) : nullptr) open_modal_and_finish(state, menu);
}

}  // namespace tobiro::battle
