// Action and facing input: the held direction keys with their repeat, the
// pointer's presses on the floor, and the facings asked for.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "backends/input/di_application.h"
#include "battle/controller/binding_rows.h"
#include "battle/controller/input_rules.h"
#include "battle/controller/main.h"
#include "battle/controller/pointer_state.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/unit_ranges.h"
#include "battle/logic/unit_search.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"
#include "game_data/records/skill_records.h"
#include "game_data/keys/key_bindings.h"
#include "game_data/keys/key_input.h"
#include "platform/clock.h"
#include "runtime/core_stack.h"
#include "runtime/skip_input.h"

namespace tobiro::battle {
namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr std::int32_t kSeesEveryUnit = 0x85;

// The one key repeat record: a copy of the first direction-key set's
// record while one of its keys is held, the repeat time (set after each
// step) and the first-step time (set when a key is first seen held). A
// press seen while the controller waits for input is owed a step until one
// is taken: let go before the first-step time, it still steps once. The
// wait before a held key's first step only leaves room to press a second
// key for a diagonal.
struct key_repeat_t {
  direction_record_t record;
  double repeat_at = 0.0;
  double first_at = 0.0;
  bool armed = false;
  bool pressed = false;
};

key_repeat_t& key_repeat()
{
  static key_repeat_t repeat;
  return repeat;
}

// The earliest time at which a held left button steps again; 0 while up.
double pointer_press_time = 0.0;

// The wait before a held direction steps, longer while fast-forwarding.
double hold_delay(const inputter::state_t& state)
{
  const double factor = core::skip_input_state() ? 5.0 : 1.0;
  return 0.05 + factor * state.dt;
}

bool direction_held(const direction_record_t& record) { return record.event != 0 && record.direction8 != -1; }

bool button_down(int button) { return g_input && (g_input->mouse.buttons[button] & 0x80) != 0; }

// The cells next to the rectangle in the direction.
logic::cell_list_t cells_toward(const h_rect_t<int>& r, std::int32_t direction)
{
  logic::cell_list_t cells;
  const horizontal_t<int> step = dir_offset(direction);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const horizontal_t<int> c{x + step.x, y + step.y};
      if (!area_contains(r, c) && std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    }
  return cells;
}

// A unit the player sees standing on the cell next to its top-left cell in
// the direction.
std::shared_ptr<unit_t> visible_unit_toward(system_t& system, const unit_t& player, std::int32_t direction)
{
  const h_rect_t<int> area = player.footprint();
  const horizontal_t<int> step = dir_offset(direction);
  const horizontal_t<int> cell{area.left + step.x, area.top + step.y};
  const bool sees_all = player.has_passive(kSeesEveryUnit);
  for (const auto& [id, unit] : system.registry.units()) {
    if (!unit || unit.get() == &player || !area_contains(unit->footprint(), cell)) continue;
    if (sees_all || unit->is_visible()) return unit;
  }
  return nullptr;
}

// What the guard lets through this poll: a held key once its times have
// passed, or the one step a press let go early is owed.
struct repeat_guard_t {
  bool armed = false;
  bool tapped = false;
};

// Made once per action poll: armed only when asked, while the controller
// waits for input and a direction key is held; otherwise both times clear.
// A press let go before its first step is answered as a tap, with the
// direction it was last held in.
repeat_guard_t arm_repeat_guard(main_t& hub, const inputter::state_t& state, bool arm)
{
  key_repeat_t& repeat = key_repeat();
  const direction_record_t* keys = state.input ? &state.input->keys : nullptr;
  const bool waiting = hub.is_waiting_for_input();
  if (arm && keys && direction_held(*keys) && waiting) {
    repeat.armed = true;
    repeat.record = *keys;
    if (keys->event == 2) repeat.pressed = true;
    if (repeat.first_at == 0.0) repeat.first_at = GetPreciseTime() + hold_delay(state);
    return {true, false};
  }
  const bool tapped = arm && waiting && repeat.pressed;
  repeat.armed = repeat.pressed = false;
  repeat.repeat_at = repeat.first_at = 0.0;
  return {false, tapped};
}

void rearm_repeat_guard(const inputter::state_t& state)
{
  key_repeat_t& repeat = key_repeat();
  repeat.armed = repeat.pressed = false;
  if (repeat.repeat_at == 0.0)
    repeat.repeat_at = GetPreciseTime() + (core::skip_input_state() ? hold_delay(state) : 0.0);
}

}  // namespace

action_input_t input_reader_t::poll_action(inputter::state_t& state)
{
  cursor_t& cursor = targeting.cursor();
  if (!button_down(kLeftButton)) pointer_press_time = 0.0;
  if (!phase.command_phase() || !phase.undecided() || !state.accept) {
    arm_repeat_guard(hub, state, false);
    return {};
  }
  const repeat_guard_t guard = arm_repeat_guard(hub, state, !aim_key_held_);
  const double now = GetPreciseTime();
  const input_mods_t mods = input_mods_t::from(binding_allowed());

  bool confirm = pending_confirm_.value != 0 && is_fresh(pending_confirm_.time, now);
  pending_confirm_ = {};
  if (!confirm) confirm = binding_rows::confirm(bindings_).trigger(mods, false).fired;
  // No strike command of the table is bound together with confirm.
  if (confirm) return {3, -1, false};
  const std::shared_ptr<unit_t> player = system.player_unit();
  // A strike takes the unit the pointer marks: the party turns to it
  // first, so the facing, the marker and the preview tell the same unit
  // even when something else turned the party since the pointer last moved.
  for (int n = 1; n <= 2; ++n)
    if (binding_rows::strike(bindings_, n).trigger(mods, false).fired)
      return {2, targeting.marked_direction(player.get()), false};

  const key_repeat_t& repeat = key_repeat();
  const bool held_long_enough = guard.armed && now > repeat.repeat_at && now > repeat.first_at;
  if (!aim_key_held_ && (held_long_enough || guard.tapped) && player) {
    const direction_record_t& held = repeat.record;
    const std::int32_t step = logic::resolve_step_direction(*player, held.direction8, held.angle);
    if (step >= 0 && diagonal_allows(step, diagonal_key_held_)) {
      make_pointer_inactive();
      targeting.force_target_resolution();
      rearm_repeat_guard(state);
      return {1, step, false};
    }
    if (visible_unit_toward(system, *player, held.direction8)) {
      for (int n = 1; n <= 2; ++n) binding_rows::strike(bindings_, n).consume_all(mods);
      make_pointer_inactive();
      pending_pointer_.reset();
      targeting.force_target_resolution();
      return {2, held.direction8, true};
    }
    if (diagonal_allows(held.direction8, diagonal_key_held_))
      pending_pointer_ = std::make_unique<direction_record_t>(held);
  }

  if (pending_cell_.cell != -1 && is_fresh(pending_cell_.time, now)) {
    const stratum::grid_no pressed{pending_cell_.cell};
    pending_cell_ = {};
    const bool counts =
        (pointer_mode_ == 0 || pointer_mode_ == 3) && player &&
        ((targeting.target_valid() && !targeting.target_on_self()) || (aim_key_held_ && !targeting.target_valid()));
    if (counts) {
      const h_rect_t<int> area = player->footprint();
      const horizontal_t<int> cell{cursor.cell_x, cursor.cell_y};
      std::optional<float_pair> point;
      if (!targeting.marker_free() && targeting.has_markers() && targeting.target_area() != area)
        point = rect_center(targeting.target_area());
      else if (button_down(kLeftButton) || grid_no_of(cell) == pressed)
        point = grid_point_to_float(cell);
      if (point) {
        const float_pair centre = rect_center(area);
        commands.turn_player({logic::dir_from_vector(point->x - centre.x, point->y - centre.y), true});
        return {3, -1, false};
      }
    }
  } else {
    pending_cell_ = {};
  }

  if (!button_down(kLeftButton)) {
    pointer_mode_ = 0;
    return {};
  }
  if (pointer_mode_ == 0 && !(button_pressed(kLeftButton) && cursor.on_screen)) return {};
  if (!player) return {};
  if (button_down(kRightButton) && (pointer_mode_ == 0 || pointer_mode_ == 3)) return {3, -1, false};
  if (targeting.target_valid() && targeting.target_on_self()) {
    if (pointer_mode_ == 0 || pointer_mode_ == 2) return {2, -1, false};
    return {};
  }
  if (cursor.direction < 0 || aim_key_held_ || now < pointer_press_time) return {};
  if (pointer_mode_ == 0 || pointer_mode_ == 1 || pointer_mode_ == 5) {
    const std::int32_t step = logic::resolve_step_direction(*player, cursor.direction, cursor.angle);
    if (step >= 0 && diagonal_allows(step, diagonal_key_held_)) {
      if (pointer_press_time == 0.0) pointer_press_time = now + hold_delay(state);
      return {1, step, true};
    }
  }
  if (visible_unit_toward(system, *player, cursor.direction)) return {2, -1, false};
  return {};
}

facing_input_t input_reader_t::poll_facing(inputter::state_t& state)
{
  cursor_t& cursor = targeting.cursor();
  const face_request_t request = face_request_;
  face_request_ = {};
  const float previous_x = cursor.prev_screen_x;
  const float previous_y = cursor.prev_screen_y;
  cursor.prev_screen_x = cursor.screen_x;
  cursor.prev_screen_y = cursor.screen_y;
  if (!phase.command_phase() || !phase.undecided()) return {};

  if (state.accept) {
    if (aim_key_held_ && state.input) {
      const std::int32_t d = take_direction(state.input->keys, false);
      if (d >= 0) {
        pending_pointer_.reset();
        return {d, false};
      }
    }
    if (pending_pointer_) {
      const std::unique_ptr<direction_record_t> pushed = std::move(pending_pointer_);
      const std::int32_t d = take_direction(*pushed, false);
      if (d >= 0) return {d, false};
    }
  }

  const std::shared_ptr<unit_t> player = system.player_unit();
  if (request.fired && player && !player->has_passive(info::condition_sight)) {
    const h_rect_t<int> area = player->footprint();
    const float_pair from{float(area.left), float(area.top)};
    for (const int side : {8, 7, 1}) {
      std::array<std::optional<float_pair>, 8> found;
      for (std::int32_t d = 0; d < 8; ++d)
        if (const auto unit = logic::find_unit_if(*player, side, true, cells_toward(area, d), std::nullopt, false))
          found[std::size_t(d)] = rect_center(unit->footprint());
      const std::int32_t d = face_enemy_choice(found, player->dir, from);
      if (d >= 0) {
        make_pointer_inactive();
        targeting.force_target_resolution();
        return {d, false};
      }
    }
  }

  const bool moved = !(cursor.screen_x == previous_x && cursor.screen_y == previous_y);
  if (cursor.direction >= 0 && moved && pointer_active() && targeting.marker_free() &&
      diagonal_allows(cursor.direction, diagonal_key_held_))
    return {cursor.direction, true};
  return {};
}

}  // namespace tobiro::battle
