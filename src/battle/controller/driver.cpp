// The battle's heartbeat, once per frame: the player's input is buffered,
// the queued uses run one at a time while the presentation is idle, the
// other units take their turns, the end of the battle is checked, and then
// the input becomes the player's commands.
#include <cmath>
#include <memory>

#include "battle/act/run_orders.h"
#include "battle/controller/main.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_saves.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_base.h"
#include "battle/stage/stage_interface.h"
#include "dungeon/grid.h"
#include "game_data/autosave_mark.h"
#include "runtime/driver.h"
#include "shell/ambient_pace.h"
#include "platform/clock.h"

namespace tobiro::battle {

// Sources are tried in a fixed order: follow-ups, commands, a walk under way, triggered uses, then
// the other units. True means one of them claimed the frame or waits for the presentation; input()
// then skips refresh_npc_visibility but still goes on.
bool main_t::run_turn_section(inputter::state_t& state)
{
  use_queues_t& queues = system_.use_queues();
  if (!queues.follow_up_queue.empty()) {
    if (is_busy()) return true;
    if (unit::unit_t* player = player_unit_of(system_)) {
      turns.run_follow_ups(*player, state, queues.follow_up_queue);
      return true;
    }
    // Without a player nobody can carry out the follow-ups, so they are dropped and the command
    // queue gets its chance in the same frame.
    queues.follow_up_queue.clear();
  }
  if (!queues.command_queue.empty()) {
    if (is_busy()) return true;
    while (!queues.command_queue.empty()) {
      const std::unique_ptr<command_entry_t> entry = queues.command_queue.pop();
      unit::unit_t* player = player_unit_of(system_);
      // An entry that cannot be used is dropped and the next one tried, so at most one command is
      // used per call.
      if (!entry || !entry->skill || !player) continue;
      logic::skill_use_t use(entry->skill, entry->trigger_value, {}, true);
      commands.use_command(*player, state, use);
      return true;
    }
  }
  if (turns.walking()) {
    if (is_busy()) return true;
    if (turns.continue_walk(state)) return true;
  }
  if (run_triggered_use(state, queues.trigger_queue, false)) return true;
  upkeep.bring_waiting_valet();
  // Runs every turn step due within this one frame, so turn_step must bring wants_turn_step to
  // false or the loop does not end.
  if (state.live)
    while (wants_turn_step()) turns.turn_step();
  if (!queues.turn_start_queue.empty()) {
    // The turns just taken may have decided the battle, so this is checked before a turn-start use
    // may run.
    phase.check_battle_end(state);
    if (is_input_allowed(state)) run_triggered_use(state, queues.turn_start_queue, true);
  }
  return false;
}

// Runs the first usable entry and drops unusable ones before it. Ordinary uses wait for an idle
// presentation and claim the frame; turn-start uses do neither, and the battle's end is checked
// right after one.
bool main_t::run_triggered_use(inputter::state_t& state, std::deque<std::unique_ptr<triggered_use_entry_t>>& queue,
                               bool turn_start)
{
  if (queue.empty()) return false;
  if (!turn_start && is_busy()) return true;
  while (!queue.empty()) {
    const std::unique_ptr<triggered_use_entry_t> entry = std::move(queue.front());
    queue.pop_front();
    unit::unit_t* player = player_unit_of(system_);
    if (!entry || !entry->value || !player) continue;
    logic::skill_use_t use(entry->value, entry->id, {}, true);
    turns.skill_turn(*player, state, use);
    if (turn_start) phase.check_battle_end(state);
    return !turn_start;
  }
  return false;
}

void main_t::input(inputter::state_t& state)
{
  // Key sets stay registered only while the battle is running and on top.
  if (state.on_top && system_.running) {
    if (!reader.key_sets_registered()) reader.register_key_sets();
  } else {
    reader.withdraw_key_sets();
  }
  reader.capture_input(state);
  if (!run_turn_section(state) && upkeep.refresh_npc_visibility()) return;
  if (!is_busy()) underfoot.post_action_step();
  post_battle_events(state);
  upkeep.pop_notice();
  phase.check_battle_end(state);
  {
    // The shared pointer keeps the player alive for the length of the pick.
    const std::shared_ptr<unit_t> player = system_.player_unit();
    targeting.pick_floor(state, player.get());
  }
  upkeep.command_phase_upkeep(state);
  // A decided battle takes no commands: the controller leaves before any binding is read.
  if (phase.command_phase() && !phase.undecided()) {
    leave_decided();
    return;
  }
  // With the player gone and no loss armed, it leaves too, but only once the presentation is idle.
  if (!phase.lose_armed() && !phase.undecided() && !system_.has_player_unit() && !is_busy()) {
    leave_decided();
    return;
  }
  reader.read_held_bindings(state);
  targeting.resolve_cursor_target();
  if (phase.command_phase() && system_.staging.has_visibility_watch()) upkeep.refresh_watched_visibility();
  const bool taken = take_commands(state);
  commands.scroll_log(state);
  commands.switch_radar(state);
  commands.face_by_input(state);
  // The marker, guide and overlay come after the commands and the facing, so they show the
  // direction chosen in this frame.
  targeting.update_marker();
  targeting.update_diagonal_guide();
  targeting.update_aim_overlay();
  targeting.update_attack_preview(taken || !phase.command_phase());
  // Only a battle on top with nothing open over it or playing waits on the
  // player alone: a menu or notice over it moves at its own pace.
  if (reader.pointer_rests(state) && phase.command_phase() && !taken && state.on_top && !is_busy())
    request_ambient_pace();
}

bool main_t::take_commands(inputter::state_t& state)
{
  bool taken = false;
  if (const action_input_t action = reader.poll_action(state); action.kind != 0)
    taken = commands.act_on_action(state, action);
  // Polled even when an action was taken; only its result is ignored then. The menu, shortcut and
  // leader polls below run regardless of taken.
  if (const polled_t special = reader.poll_special(state, false); special.value != 0 && !taken)
    taken = commands.run_special(state, special);
  // A pending autosave waits for a frame in the command phase in which no action or special was
  // carried out.
  if (autosave_pending && phase.command_phase() && !taken) request_autosave(true, true);
  if (const menu_poll_t menu = reader.poll_menu(state, false); menu.pressed) commands.open_battle_menu(state, menu);
  if (const polled_t shortcut = reader.poll_shortcut(state, false); shortcut.value != 0) {
    reader.clear_target_dirty();
    commands.open_shortcut_menu(state, shortcut.value);
  }
  if (const std::int32_t id = reader.poll_switch_leader(state); id != 0) commands.switch_player(state, id);
  return taken;
}

}  // namespace tobiro::battle
