// The battle's heartbeat, once per frame: the player's input is buffered,
// the queued uses run one at a time while the presentation is idle, the
// other units take their turns, the end of the battle is checked, and then
// the input becomes the player's commands.
#include <cmath>
#include <memory>

#include "battle/act/run_orders.h"
#include "battle/controller/binding_rows.h"
#include "battle/controller/main.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_saves.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_base.h"
#include "battle/stage/stage_interface.h"
#include "dungeon/grid.h"
#include "dungeon/stratum.h"
#include "game_data/autosave_mark.h"
#include "game_data/keys/key_input.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "runtime/driver.h"
#include "platform/clock.h"
#include "runtime/debug_overlay.h"

namespace tobiro::battle {

namespace {

// The stored radar mode, 2 when none is stored.
std::int32_t stored_radar_mode()
{
  const std::int32_t mode = data::integer_section_get().size() > 5 ? data::get_integer_value(5) : 0;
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

bool main_t::capture_blocked()
{
  while (!blockers.empty() && blockers.back().expired()) blockers.pop_back();
  return !blockers.empty() || system_busy(*system);
}

void main_t::capture_input(inputter::state_t& state)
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
  if (swallow_pointer && !is_busy()) swallow_pointer = false;
  const bool allowed = !debugdraw::debug_key_held(system->debug.get());
  if (bindings->bind2.trigger(input_mods_t::from(allowed), false).fired) {
    pending_confirm = {now, 1};
    input_buffered = true;
  }
  if (cursor->on_screen && button_held(0) && (button_pressed(0) || pointer_mode == 3)) {
    const std::int32_t cell = std::int32_t(grid_no_at(cursor->cell_x, cursor->cell_y));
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

bool main_t::run_turn_section(inputter::state_t& state)
{
  use_queues_t& queues = system->use_queues;
  if (!queues.follow_up_queue.empty()) {
    if (is_busy()) return true;
    if (unit::unit_t* player = player_unit()) {
      run_follow_ups(*player, state, queues.follow_up_queue);
      return true;
    }
    queues.follow_up_queue.clear();
  }
  if (!queues.command_queue.empty()) {
    if (is_busy()) return true;
    while (!queues.command_queue.empty()) {
      const std::unique_ptr<command_entry_t> entry = queues.command_queue.pop();
      unit::unit_t* player = player_unit();
      if (!entry || !entry->skill || !player) continue;
      logic::skill_use_t use(entry->skill, entry->trigger_value, {}, true);
      use_command(*player, state, use);
      return true;
    }
  }
  if (walk) {
    if (is_busy()) return true;
    relocate_for_walk();
    unit::unit_t* player = player_unit();
    if (walk->steps_left > 0 && player) {
      --walk->steps_left;
      if (player->cell.x != walk->last_x || player->cell.y != walk->last_y) {
        walk->last_x = player->cell.x;
        walk->last_y = player->cell.y;
        const h_rect_t<int> area = player->footprint();
        trail.push_back({{area.left, area.top, area.right - 1, area.bottom - 1}, false});
      }
      last_step_time = GetPreciseTime();
      pending_pointer.reset();
      walk_step(*player, state);
      return true;
    }
    walk.reset();
    turn_step();
  }
  if (run_triggered_use(state, queues.trigger_queue, false)) return true;
  bring_waiting_valet();
  if (state.live)
    while (wants_turn_step()) turn_step();
  if (!queues.turn_start_queue.empty()) {
    check_battle_end(state);
    if (is_input_allowed(state)) run_triggered_use(state, queues.turn_start_queue, true);
  }
  return false;
}

bool main_t::run_triggered_use(inputter::state_t& state, std::deque<std::unique_ptr<triggered_use_entry_t>>& queue,
                               bool turn_start)
{
  if (queue.empty()) return false;
  if (!turn_start && is_busy()) return true;
  while (!queue.empty()) {
    const std::unique_ptr<triggered_use_entry_t> entry = std::move(queue.front());
    queue.pop_front();
    unit::unit_t* player = player_unit();
    if (!entry || !entry->value || !player) continue;
    logic::skill_use_t use(entry->value, entry->id, {}, true);
    skill_turn(*player, state, use);
    if (turn_start) check_battle_end(state);
    return !turn_start;
  }
  return false;
}

void main_t::relocate_for_walk()
{
  for (const auto& [id, cell] : walk->relocations) {
    const auto found = system->units.find(id);
    if (found == system->units.end() || !found->second) continue;
    unit_t& unit = *found->second;
    const std::int32_t dx = cell.first - unit.cell.x;
    const std::int32_t dy = cell.second - unit.cell.y;
    const std::int32_t facing =
        (dx == 0 && dy == 0) ? -1 : direction_of_angle(std::atan2(float(dy), float(dx)) + float(M_PI / 2));
    if (auto* full = dynamic_cast<unit::unit_t*>(&unit))
      full->set_position({cell.first, cell.second});
    else
      unit.cell = {cell.first, cell.second};
    if (facing >= 0) unit.dir = facing;
    if (!iface) continue;
    if (facing >= 0) iface->driver()->push(iface->turn(id, std::uint32_t(facing), false, false));
    iface->driver()->push(iface->place(id, {cell.first, cell.second}));
  }
  walk->relocations.clear();
}

void main_t::input(inputter::state_t& state)
{
  if (state.on_top && system->running) {
    if (key_registrations[0] == 0 || key_registrations[1] == 0 || key_registrations[2] == 0) register_key_sets();
  } else {
    withdraw_key_sets();
  }
  capture_input(state);
  if (!run_turn_section(state) && refresh_npc_visibility()) return;
  if (!is_busy()) post_action_step();
  post_battle_events(state);
  pop_notice();
  check_battle_end(state);
  {
    const std::shared_ptr<unit_t> player = system->player_unit();
    pick_floor(state, player.get());
  }
  command_phase_upkeep(state);
  if (command_phase && !undecided) {
    leave_decided();
    return;
  }
  if (!lose_armed && !undecided && !system->has_player_unit() && !is_busy()) {
    leave_decided();
    return;
  }
  read_held_bindings(state);
  resolve_cursor_target();
  if (command_phase && !system->visibility_watch.empty()) refresh_watched_visibility();
  const bool taken = take_commands(state);
  scroll_log(state);
  switch_radar(state);
  face_by_input(state);
  update_marker();
  update_diagonal_guide();
  update_aim_overlay();
  update_attack_preview(taken || !command_phase);
}

void main_t::read_held_bindings(inputter::state_t& state)
{
  const input_mods_t mods = input_mods_t::from(!debugdraw::debug_key_held(system->debug.get()));
  face_request = {};
  // The right stick aims by itself, and never asks to face an enemy.
  const bool stick_aims = state.input && state.input->right_stick.source != -1;
  aim_key_held = stick_aims || binding_rows::aim(*bindings).held_any(mods, button_held(3));
  if (aim_key_held && !stick_aims) {
    const fire_t fired = binding_rows::face(*bindings).trigger(mods, button_pressed(3));
    face_request = {fired.fired, button_pressed(3)};
  }
  diagonal_key_held = binding_rows::diagonal(*bindings).held_any(mods, false);
}

bool main_t::take_commands(inputter::state_t& state)
{
  bool taken = false;
  if (const action_input_t action = poll_action(state); action.kind != 0) taken = act_on_action(state, action);
  if (const polled_t special = poll_special(state, false); special.value != 0 && !taken)
    taken = run_special(state, special);
  if (autosave_pending && command_phase && !taken) request_autosave(true, true);
  if (const menu_poll_t menu = poll_menu(state, false); menu.pressed) open_battle_menu(state, menu);
  if (const polled_t shortcut = poll_shortcut(state, false); shortcut.value != 0) {
    target_dirty = false;
    open_shortcut_menu(state, shortcut.value);
  }
  if (const std::int32_t id = poll_switch_leader(state); id != 0) switch_player(state, id);
  return taken;
}

void main_t::scroll_log(inputter::state_t& state)
{
  if (!input_allowed) return;
  std::int32_t step = 0;
  if (state.accept && log_scroll_request) {
    step = -1;
  } else if (state.accept) {
    const std::int64_t wheel = state.input ? state.input->wheel_total : 0;
    if (wheel != wheel_mark) {
      step = wheel > wheel_mark ? -1 : 1;
      wheel_mark = wheel;
    }
    const input_mods_t mods = input_mods_t::from(!debugdraw::debug_key_held(system->debug.get()));
    if (binding_rows::log_back(*bindings).trigger(mods, false).fired) step -= 1;
    if (binding_rows::log_forward(*bindings).trigger(mods, false).fired) step += 1;
  }
  if (step == 0) return;
  target_dirty = false;
  log_scroll_request = false;
  open_log_history(state, step);
}

void main_t::switch_radar(inputter::state_t& state)
{
  if (!command_phase || !undecided || !state.accept) return;
  std::int32_t step = button_pressed(2) ? 1 : 0;
  const input_mods_t mods = input_mods_t::from(!debugdraw::debug_key_held(system->debug.get()));
  if (binding_rows::radar_back(*bindings).trigger(mods, false).fired) step -= 1;
  if (binding_rows::radar_forward(*bindings).trigger(mods, false).fired) step += 1;
  if (step == 0) return;
  const std::int32_t before = stored_radar_mode();
  const std::int32_t after = next_radar_mode(before, step);
  data::set_integer_value(5, after);
  system->parts.cockpit->set_radar_mode(after);
  if (after != before) {
    finish_input(state, true);
    request_autosave(true, true);
    swallow_pointer = true;
  }
}

void main_t::face_by_input(inputter::state_t& state)
{
  const bool requested = face_request.fired;
  const facing_input_t facing = poll_facing(state);
  if (facing.direction == -1) return;
  const std::shared_ptr<unit_t> player = system->player_unit();
  const std::int32_t current = player ? player->dir : -1;
  if (facing.direction != current && !requested && aim_key_held)
    binding_rows::aim(*bindings).consume_all(input_mods_t::from(true));
  turn_player(facing);
}

void main_t::update_diagonal_guide()
{
  stratum::implement_t* floor = system->floor_holder.floor.get();
  if (!command_phase || !undecided || !diagonal_key_held || !floor) {
    diagonal_guide.reset();
    return;
  }
  if (diagonal_guide) return;
  const std::shared_ptr<unit_t> player = system->player_unit();
  diagonal_guide = std::make_unique<display_pair_t>(
      floor->get_grid_line(), player ? std::shared_ptr<void>(floor->get_grid_oblique(player->footprint())) : nullptr);
}

}  // namespace tobiro::battle
