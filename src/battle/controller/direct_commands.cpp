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
#include "runtime/driver.h"

namespace tobiro::battle {

namespace {

// The two step constants share the value 1 but belong to different sets: action_step is a kind
// found by poll_action, command_step is what player_command is told to do.
constexpr std::int32_t action_step = 1;
constexpr std::int32_t command_step = 1;
constexpr std::int32_t action_strike = 2;
constexpr std::int32_t action_confirm = 3;

// The stored radar mode, 2 when none is stored.
std::int32_t stored_radar_mode()
{
  // An entry beyond the end of the section and a stored 0 both count as no mode.
  const std::int32_t mode =
      data::integer_section_get().size() > data::radar_mode_entry ? data::get_integer_value(data::radar_mode_entry) : 0;
  return mode == 0 ? 2 : mode;
}

// Forward 1, 2, 3, 1; backward 1, 3, 2, 1; other modes stay.
std::int32_t next_radar_mode(std::int32_t mode, std::int32_t step)
{
  if (mode < 1 || mode > 3) return mode;
  // The remainder of a negative number is negative in C++, hence the second one. From mode 1, step
  // -1 becomes 2 turns, and (0 + 2) % 3 + 1 gives 3.
  const std::int32_t turns = ((step % 3) + 3) % 3;
  return (mode - 1 + turns) % 3 + 1;
}

}  // namespace

// True means a command was carried out; main_t::take_commands then runs no special and holds back
// a pending autosave.
bool field_commands_t::act_on_action(inputter::state_t& state, const action_input_t& action)
{
  unit::unit_t* player = player_unit_of(system);
  if (!player || !phase.command_phase()) return false;
  switch (action.kind) {
    case action_step:
      // A step that player_command refuses still turns the player that way, but counts as no
      // command.
      if (!player_command(state, command_step, action.value)) {
        turn_player({action.value, action.by_pointer});
        return false;
      }
      return true;
    case action_strike:
    case action_confirm:
      // A negative value carries no direction, so the strike goes where the player already faces.
      if (action.value >= 0) turn_player({action.value, action.by_pointer});
      turns.attack_turn(*player, state);
      return true;
    default:
      return false;
  }
}

bool field_commands_t::turn_player(const facing_input_t& facing)
{
  unit::unit_t* player = player_unit_of(system);
  if (!player || facing.direction < 0 || facing.direction > 7) return false;
  // Noted before the comparison below, so pointing where the player already faces counts too.
  if (facing.by_pointer) targeting.note_pointer_turn();
  if (player->dir == facing.direction) return false;
  player->dir = facing.direction;
  // The unit's direction is changed first and the stage only shows it, so turning also works
  // without a stage. The aim overlay is refreshed last, once the new direction is set.
  if (iface) iface->driver()->push(iface->turn(player->id, std::uint32_t(facing.direction), false, false));
  targeting.refresh_aim_overlay();
  return true;
}

bool field_commands_t::run_special(inputter::state_t&, const polled_t&) { return false; }

// The log's history view, moved by the step, holds the controller until it
// is closed; an empty history opens nothing.
void field_commands_t::open_log_history(inputter::state_t& state, std::int32_t step)
{
  Interface::cockpit_t* cockpit = iface ? iface->impl->cockpit.get() : nullptr;
  if (cockpit) hub.open_modal_and_finish(state, cockpit->open_log_history(step, {}));
}

// Takes the current wheel total as the baseline, so that scroll_log counts only movement after
// this call.
void field_commands_t::mark_wheel(const inputter::state_t& state)
{
  wheel_mark_ = state.input ? state.input->wheel_total : 0;
}

void field_commands_t::scroll_log(inputter::state_t& state)
{
  if (!phase.input_allowed()) return;
  std::int32_t step = 0;
  // A pending request counts as one step back and leaves the wheel and keys unread. It is cleared
  // only once a step comes of it, so a request made while input is not accepted keeps waiting.
  if (state.accept && log_scroll_request_) {
    step = -1;
  } else if (state.accept) {
    const std::int64_t wheel = state.input ? state.input->wheel_total : 0;
    if (wheel != wheel_mark_) {
      // Only the sign of the wheel movement counts: a total up by 3 is still one step back. A key
      // pressed the other way cancels it, and then nothing opens.
      step = wheel > wheel_mark_ ? -1 : 1;
      wheel_mark_ = wheel;
    }
    const input_mods_t mods = input_mods_t::from(reader.binding_allowed());
    if (binding_rows::log_back(reader.bindings()).trigger(mods, false).fired) step -= 1;
    if (binding_rows::log_forward(reader.bindings()).trigger(mods, false).fired) step += 1;
  }
  if (step == 0) return;
  reader.clear_target_dirty();
  log_scroll_request_ = false;
  open_log_history(state, step);
}

void field_commands_t::switch_radar(inputter::state_t& state)
{
  if (!phase.command_phase() || !phase.undecided() || !state.accept) return;
  // The button and the forward key add up, so both at once move two modes on, and the backward key
  // takes one off.
  std::int32_t step = button_pressed(2) ? 1 : 0;
  const input_mods_t mods = input_mods_t::from(reader.binding_allowed());
  if (binding_rows::radar_back(reader.bindings()).trigger(mods, false).fired) step -= 1;
  if (binding_rows::radar_forward(reader.bindings()).trigger(mods, false).fired) step += 1;
  if (step == 0) return;
  const std::int32_t before = stored_radar_mode();
  const std::int32_t after = next_radar_mode(before, step);
  data::set_integer_value(data::radar_mode_entry, after);
  system.parts.cockpit->set_radar_mode(after);
  // The step is -1, 1 or 2 here, so the mode stays the same only when the stored one lies outside
  // 1 to 3; the input then goes on.
  if (after != before) {
    hub.finish_input(state, true);
    request_autosave(true, true);
    reader.swallow_pointer();
  }
}

void field_commands_t::face_by_input(inputter::state_t& state)
{
  const bool requested = reader.face_request().fired;
  const facing_input_t facing = reader.poll_facing(state);
  if (facing.direction == -1) return;
  const std::shared_ptr<unit_t> player = system.player_unit();
  const std::int32_t current = player ? player->dir : -1;
  // A turn made through the held aim key uses up that binding; an explicit face request does not.
  // The check has to precede turn_player, which overwrites the direction it compares with.
  if (facing.direction != current && !requested && reader.aim_key_held())
    binding_rows::aim(reader.bindings()).consume_all(input_mods_t::from(true));
  turn_player(facing);
}

void field_commands_t::open_hud_menu(inputter::state_t& state)
{
  reader.clear_target_dirty();
  if (std::shared_ptr<void> menu = hud_menu_maker()->make(system)) hub.open_modal_and_finish(state, menu);
}

// Works on a state of its own, so whatever finishing the input changes in it is not seen by the
// current frame's state.
void field_commands_t::open_hud_menu()
{
  inputter::state_t state;
  open_hud_menu(state);
}

}  // namespace tobiro::battle
