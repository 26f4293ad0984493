// The player's commands on the field the controller carries out itself: a
// step, a strike or a turn on the spot the polls found, a facing asked
// for, the log history, the radar mode and the HUD menu.
#include <cstdint>
#include <memory>

#include "battle/controller/binding_rows.h"
#include "battle/controller/hud_menu_maker.h"
#include "battle/controller/main.h"
#include "battle/hud/cockpit.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_saves.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/autosave_mark.h"
#include "game_data/keys/key_input.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "runtime/debug_overlay.h"
#include "runtime/driver.h"

namespace tobiro::battle {

namespace {

constexpr std::int32_t action_step = 1;
constexpr std::int32_t command_step = 1;
constexpr std::int32_t action_strike = 2;
constexpr std::int32_t action_confirm = 3;

// The stored radar mode, 2 when none is stored.
std::int32_t stored_radar_mode()
{
  const std::int32_t mode =
      data::integer_section_get().size() > data::radar_mode_entry ? data::get_integer_value(data::radar_mode_entry) : 0;
  return mode == 0 ? 2 : mode;
}

// Forward 1, 2, 3, 1; backward 1, 3, 2, 1; other modes stay.
std::int32_t next_radar_mode(std::int32_t mode, std::int32_t step)
{
  if (mode < 1 || mode > 3) return mode;
  const std::int32_t turns = ((step % 3) + 3) % 3;
  return (mode - 1 + turns) % 3 + 1;
}

}  // namespace

bool field_commands_t::act_on_action(inputter::state_t& state, const action_input_t& action)
{
  unit::unit_t* player = hub.player_unit();
  if (!player || !hub.command_phase) return false;
  switch (action.kind) {
    case action_step:
      if (!player_command(state, command_step, action.value)) {
        turn_player({action.value, action.by_pointer});
        return false;
      }
      return true;
    case action_strike:
    case action_confirm:
      if (action.value >= 0) turn_player({action.value, action.by_pointer});
      hub.turns.attack_turn(*player, state);
      return true;
    default:
      return false;
  }
}

bool field_commands_t::turn_player(const facing_input_t& facing)
{
  unit::unit_t* player = hub.player_unit();
  if (!player || facing.direction < 0 || facing.direction > 7) return false;
  if (facing.by_pointer) {
    hub.targeting.last_pointer[0] = hub.targeting.cursor->screen_x;
    hub.targeting.last_pointer[1] = hub.targeting.cursor->screen_y;
  }
  if (player->dir == facing.direction) return false;
  player->dir = facing.direction;
  if (hub.iface) hub.iface->driver()->push(hub.iface->turn(player->id, std::uint32_t(facing.direction), false, false));
  hub.targeting.refresh_aim_overlay();
  return true;
}

bool field_commands_t::run_special(inputter::state_t&, const polled_t&) { return false; }

// The log's history view, moved by the step, holds the controller until it
// is closed; an empty history opens nothing.
void field_commands_t::open_log_history(inputter::state_t& state, std::int32_t step)
{
  Interface::cockpit_t* cockpit = hub.iface ? hub.iface->impl->cockpit.get() : nullptr;
  if (cockpit) hub.open_modal_and_finish(state, cockpit->open_log_history(step, {}));
}

void field_commands_t::scroll_log(inputter::state_t& state)
{
  if (!hub.input_allowed) return;
  std::int32_t step = 0;
  if (state.accept && log_scroll_request) {
    step = -1;
  } else if (state.accept) {
    const std::int64_t wheel = state.input ? state.input->wheel_total : 0;
    if (wheel != hub.reader.wheel_mark) {
      step = wheel > hub.reader.wheel_mark ? -1 : 1;
      hub.reader.wheel_mark = wheel;
    }
    const input_mods_t mods = input_mods_t::from(!debugdraw::debug_key_held(hub.system->debug.get()));
    if (binding_rows::log_back(*hub.bindings).trigger(mods, false).fired) step -= 1;
    if (binding_rows::log_forward(*hub.bindings).trigger(mods, false).fired) step += 1;
  }
  if (step == 0) return;
  hub.reader.target_dirty = false;
  log_scroll_request = false;
  open_log_history(state, step);
}

void field_commands_t::switch_radar(inputter::state_t& state)
{
  if (!hub.command_phase || !hub.undecided || !state.accept) return;
  std::int32_t step = button_pressed(2) ? 1 : 0;
  const input_mods_t mods = input_mods_t::from(!debugdraw::debug_key_held(hub.system->debug.get()));
  if (binding_rows::radar_back(*hub.bindings).trigger(mods, false).fired) step -= 1;
  if (binding_rows::radar_forward(*hub.bindings).trigger(mods, false).fired) step += 1;
  if (step == 0) return;
  const std::int32_t before = stored_radar_mode();
  const std::int32_t after = next_radar_mode(before, step);
  data::set_integer_value(data::radar_mode_entry, after);
  hub.system->parts.cockpit->set_radar_mode(after);
  if (after != before) {
    hub.finish_input(state, true);
    request_autosave(true, true);
    hub.reader.swallow_pointer = true;
  }
}

void field_commands_t::face_by_input(inputter::state_t& state)
{
  const bool requested = hub.reader.face_request.fired;
  const facing_input_t facing = hub.reader.poll_facing(state);
  if (facing.direction == -1) return;
  const std::shared_ptr<unit_t> player = hub.system->player_unit();
  const std::int32_t current = player ? player->dir : -1;
  if (facing.direction != current && !requested && hub.reader.aim_key_held)
    binding_rows::aim(*hub.bindings).consume_all(input_mods_t::from(true));
  turn_player(facing);
}

void field_commands_t::open_hud_menu(inputter::state_t& state)
{
  hub.reader.target_dirty = false;
  if (std::shared_ptr<void> menu = hub.system ? hud_menu_maker()->make(*hub.system) : nullptr)
    hub.open_modal_and_finish(state, menu);
}

void field_commands_t::open_hud_menu()
{
  inputter::state_t state;
  open_hud_menu(state);
}

}  // namespace tobiro::battle
