// The command polls, and the buffer that keeps the commands given while
// the battle is busy until the controller may take them.
#include <cfloat>
#include <cmath>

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
// The specials take consecutive ids from here in row order: the third row gives 0x10000052.
constexpr std::int32_t kFirstSpecial = 0x10000050;

// Takes the buffered command when it is fresh; the buffer is emptied
// either way.
polled_t take_buffered(input_reader_t::pending_command_t& pending)
{
  // With the window of 0.3 seconds, a command stamped at 5.0 is taken at 5.2 but comes back empty
  // at 5.4.
  const polled_t taken =
      is_fresh(pending.time, GetPreciseTime()) ? polled_t{pending.value, pending.by_pointer} : polled_t{};
  pending = {};
  return taken;
}

// The high bit of a button's byte tells that it is down. Without an input device the button counts
// as up.
bool right_button_down() { return g_input && (g_input->mouse.buttons[kRightButton] & 0x80) != 0; }

// The commands are taken only in the player's command phase of an
// undecided battle, and only while the frame's input is still pending.
bool command_gate(const input_phase_t& phase, const inputter::state_t& state)
{
  return phase.command_phase() && phase.undecided() && state.accept;
}

bool left_button_held() { return g_input && (g_input->mouse.buttons[0] & 0x80) != 0; }

}  // namespace

// Only stores the references to the other parts, some of which are not built yet at this point.
input_reader_t::input_reader_t(main_t& hub, system_t& system, input_holds_t& holds, input_phase_t& phase,
                               targeting_t& targeting, field_commands_t& commands)
    : hub(hub),
      system(system),
      holds(holds),
      phase(phase),
      targeting(targeting),
      commands(commands),
      bindings_(key_bindings())
{
}

bool input_reader_t::binding_allowed() const { return !debugdraw::debug_key_held(system.debug.get()); }

void input_reader_t::set_held_keys(bool aim, bool diagonal)
{
  aim_key_held_ = aim;
  diagonal_key_held_ = diagonal;
}

void input_reader_t::command_phase_opens()
{
  // Zero lets the first step of the phase pass the wait in take_direction.
  last_step_time_ = 0.0;
  face_request_ = {};
  pending_pointer_.reset();
  bindings_.consume_all(binding_allowed() && DIApplication::GetTriggers() == 0);
  // A button still held keeps its pointer mode, so a drag begun earlier carries on into this
  // phase.
  if (!left_button_held()) pointer_mode_ = 0;
}

void input_reader_t::note_step() { last_step_time_ = GetPreciseTime(); }

// Compares with the position of the previous call and then remembers the new one. Without input
// the pointer counts as resting and the remembered position stays.
bool input_reader_t::pointer_rests(const inputter::state_t& state)
{
  if (!state.input) return true;
  const float x = state.input->cursor.x, y = state.input->cursor.y;
  // NaN never equals itself, so without the second test a pointer with no position would seem to
  // move on every call.
  const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  const bool rests = same(x, resting_pointer_[0]) && same(y, resting_pointer_[1]);
  resting_pointer_[0] = x;
  resting_pointer_[1] = y;
  return rests;
}

// There is one slot for each kind of command, so a newer one replaces the older with its stamp.
// The flag tells capture_input that there is something to discard.
void input_reader_t::buffer_menu(double time, const menu_poll_t& menu)
{
  pending_menu_ = {time, menu};
  input_buffered_ = true;
}

void input_reader_t::buffer_shortcut(double time, const polled_t& shortcut)
{
  pending_shortcut_ = {time, shortcut.value, shortcut.by_pointer};
  input_buffered_ = true;
}

void input_reader_t::buffer_special(double time, const polled_t& special)
{
  pending_special_ = {time, special.value, special.by_pointer};
  input_buffered_ = true;
}

// With live set it reads the devices; without, it hands out the buffered command if the gate is
// open. A right click counts on release, and only when the press was seen with the cursor on
// screen and the release happens there too.
menu_poll_t input_reader_t::poll_menu(inputter::state_t& state, bool live)
{
  bool released_now = false;
  if (target_dirty_ && !right_button_down()) {
    target_dirty_ = false;
    released_now = true;
  }
  if (!live) {
    if (!command_gate(phase, state)) return {};
    const menu_poll_t taken = is_fresh(pending_menu_.time, GetPreciseTime()) ? pending_menu_.menu : menu_poll_t{};
    pending_menu_ = {};
    return taken;
  }
  const bool escape = code_pressed(kKeyboardDevice, vk::ESCAPE);
  bool click = false;
  if (targeting.cursor().on_screen) {
    if (button_pressed(kRightButton))
      target_dirty_ = true;
    else if (released_now && button_released(kRightButton))
      click = true;
  }
  const fire_t fired = binding_rows::menu(bindings_).trigger(input_mods_t::from(binding_allowed()), escape || click);
  if (!fired.fired) return {};
  // A held aim key suppresses the menu although the binding fired. Escape in the same frame as a
  // click makes it a key command, which the pointer swallowing does not touch.
  return {!aim_key_held_, click && !escape};
}

polled_t input_reader_t::poll_shortcut(inputter::state_t& state, bool live)
{
  if (!live) return command_gate(phase, state) ? take_buffered(pending_shortcut_) : polled_t{};
  std::int32_t number = 0;
  for (std::size_t i = 0; i < bindings_.number_slots.size(); ++i) {
    const fire_t fired = bindings_.number_slots[i].trigger(input_mods_t{true, true}, false);
    // All slots are polled even after a hit; the lowest number wins. The pad is asked only when no
    // key gave a number.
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
  if (!live) return command_gate(phase, state) ? take_buffered(pending_special_) : polled_t{};
  const input_mods_t mods = input_mods_t::from(binding_allowed());
  polled_t result;
  std::int32_t id = kFirstSpecial;
  for (key_binding_t* binding : binding_rows::specials(bindings_)) {
    if (binding && binding->trigger(mods, false).fired && result.value == 0) result.value = id;
    // Counts empty rows as well, so that an id stays tied to its row.
    ++id;
  }
  return result;
}

// This command is never buffered: it is read from the devices only while the gate is open, and a
// press during a busy moment is not kept here.
std::int32_t input_reader_t::poll_switch_leader(inputter::state_t& state)
{
  if (!command_gate(phase, state)) return 0;
  const data::id_set_t& party = data::player_section_get();
  if (party.size() < 2) return 0;
  const bool fired = binding_rows::switch_leader(bindings_).trigger(input_mods_t::from(binding_allowed()), false).fired;
  if (!fired && !button_pressed(kFifthButton)) return 0;
  const std::shared_ptr<unit_t> player = system.player_unit();
  if (!player || !player->record) return 0;
  return next_party_member(party, player->record->id);
}

std::int32_t input_reader_t::take_direction(const direction_record_t& record, bool immediate)
{
  if (record.event == 0 || record.direction8 == -1) return -1;
  // Event 2 passes at once; others need more than 0.1 seconds since the last step. After a step at
  // 12.0 they are refused at 12.05 and pass at 12.2.
  if (record.event != 2 && !(GetPreciseTime() > last_step_time_ + 0.1)) return -1;
  if (!immediate && !diagonal_allows(record.direction8, diagonal_key_held_)) return -1;
  // Reached only by an accepted direction, so a refused one leaves the pointer and the target as
  // they were.
  make_pointer_inactive();
  targeting.force_target_resolution();
  return record.direction8;
}

// Narrower than is_busy: a stage that is still playing does not block, which is what lets commands
// given during an animation reach the buffer.
bool input_reader_t::capture_blocked() { return holds.blocked() || system_busy(system); }

void input_reader_t::capture_input(inputter::state_t& state)
{
  if (capture_blocked()) {
    // Whatever was buffered before a modal or a system hold is dropped, so it cannot act once the
    // block ends. Clearing the values is enough, as an empty value means no command whatever its
    // stamp.
    if (input_buffered_) {
      pending_confirm_.value = 0;
      pending_menu_.menu = {};
      pending_cell_.flag = false;
      pending_cell_.cell = -1;
      pending_shortcut_.value = 0;
      pending_shortcut_.by_pointer = false;
      pending_special_.value = 0;
      pending_special_.by_pointer = false;
      input_buffered_ = false;
    }
    return;
  }
  if (!state.live) return;
  const double now = GetPreciseTime();
  // The mark lapses by itself once nothing is busy, so a later click is not lost.
  if (swallow_pointer_ && !hub.is_busy()) swallow_pointer_ = false;
  if (bindings_.bind2.trigger(input_mods_t::from(binding_allowed()), false).fired) {
    pending_confirm_ = {now, 1};
    input_buffered_ = true;
  }
  const cursor_t& cursor = targeting.cursor();
  // A fresh press gives a cell, and in pointer mode 3 a held button does too, renewing cell and
  // stamp on each call so that the latest cell counts.
  if (cursor.on_screen && button_held(0) && (button_pressed(0) || pointer_mode_ == 3)) {
    const std::int32_t cell = std::int32_t(grid_no_at(cursor.cell_x, cursor.cell_y));
    if (cell != -1) {
      pending_cell_ = {now, cell, false};
      input_buffered_ = true;
    }
  }
  // A pointer command right after a modal opened by the pointer is dropped.
  const auto swallowed = [this](bool by_pointer) {
    // Drops one pointer command and then clears the mark; key commands pass and leave it set.
    if (!by_pointer || !swallow_pointer_) return false;
    swallow_pointer_ = false;
    return true;
  };
  // The mark is tested only after a command was found, so an empty poll does not use it up. The
  // menu comes first and is thus the first that can consume it.
  if (const menu_poll_t menu = poll_menu(state, true); menu.pressed && !swallowed(menu.by_pointer))
    buffer_menu(now, menu);
  if (const polled_t shortcut = poll_shortcut(state, true); shortcut.value != 0 && !swallowed(shortcut.by_pointer))
    buffer_shortcut(now, shortcut);
  if (const polled_t special = poll_special(state, true); special.value != 0 && !swallowed(special.by_pointer))
    buffer_special(now, special);
}

void input_reader_t::read_held_bindings(inputter::state_t& state)
{
  const input_mods_t mods = input_mods_t::from(binding_allowed());
  // Cleared on each call, so a request to face an enemy lasts only until the next reading.
  face_request_ = {};
  // The right stick aims by itself, and never asks to face an enemy.
  const bool stick_aims = state.input && state.input->right_stick.source != -1;
  // The stick or the aim binding, with mouse button 3 as its other source, sets the flag that
  // poll_menu uses to suppress the menu.
  aim_key_held_ = stick_aims || binding_rows::aim(bindings_).held_any(mods, button_held(3));
  if (aim_key_held_ && !stick_aims) {
    const fire_t fired = binding_rows::face(bindings_).trigger(mods, button_pressed(3));
    face_request_ = {fired.fired, button_pressed(3)};
  }
  diagonal_key_held_ = binding_rows::diagonal(bindings_).held_any(mods, false);
}

}  // namespace tobiro::battle
