// The controller object: its making, its removal and its readiness tests.
#include "battle/controller/main.h"

#include <cmath>

#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "game_data/interface/msgbox.h"
#include "game_data/keys/key_bindings.h"
#include "game_data/text/bt_text.h"
#include "platform/clock.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"

namespace tobiro::battle {

namespace {

// The text that greets the party on a floor full of monsters.
constexpr std::uint32_t monster_floor_text = 6;
constexpr std::uint32_t monster_floor_kind = 1;

}  // namespace

bool system_busy(const system_t& system)
{
  for (const std::weak_ptr<int>& hold : system.holds)
    if (!hold.expired()) return true;
  return false;
}

Interface::interface_t* stage_interface_of(system_t& system)
{
  auto* stage = dynamic_cast<stage_parts_t*>(system.parts.stage.get());
  return stage ? &stage->stage : nullptr;
}

turn_mark_t current_turn_mark(const system_t& system) { return {system.turn.e1, system.turn.e0}; }

main_t::main_t(const std::shared_ptr<main_t>& self, system_t* system_, std::uint32_t, turn_mark_t* turn_mark_)
    : bindings(&key_bindings()), system(system_), iface(stage_interface_of(*system_)), turn_mark(turn_mark_)
{
  system->busy.add(run_token);
  system->inputters.add(self);
  suicider::own(system->owned, self);
  if (system->debug) {
    main_t* controller = this;
    debug_suppliers.push_back(
        system->debug->raw_push([controller](std::u16string& line) { controller->fill_pointer_line(line); }));
    debug_suppliers.push_back(
        system->debug->raw_push([controller](std::u16string& line) { controller->fill_float_grid_line(line); }));
    debug_suppliers.push_back(
        system->debug->raw_push([controller](std::u16string& line) { controller->fill_int_grid_line(line); }));
  }
  if (system->floor_state.kind() == monster_floor_kind) {
    const std::u16string text = bt_text_plain(monster_floor_text).body;
    if (!text.empty()) {
      system->parts.cockpit->log(text);
      blockers.push_back(Interface::make_notice_msgbox(*system, 0.0f, text, nullptr));
    }
  }
}

main_t::~main_t()
{
  withdraw_key_sets();
  walk.reset();
  attack_preview.display.reset();
  trail.clear();
  diagonal_guide.reset();
  aim_overlay.reset();
  markers.clear();
  cursor.reset();
  turn_step_request.reset();
  pending_pointer.reset();
  blockers.clear();
  debug_suppliers.clear();
}

bool main_t::idle() { return is_input_ready(); }

void main_t::leave()
{
  if (owner()) suicide();
}

bool main_t::is_busy()
{
  while (!blockers.empty() && blockers.back().expired()) blockers.pop_back();
  if (!blockers.empty()) return true;
  if (iface && !(iface->driver()->idle() && iface->first_driver()->idle())) return true;
  return system_busy(*system);
}

bool main_t::is_input_ready()
{
  return *turn_mark == current_turn_mark(*system) && !is_busy() && GetPreciseTime() > not_before;
}

bool main_t::is_input_allowed(const inputter::state_t& state)
{
  return state.window_active && state.live && is_input_ready();
}

bool main_t::is_waiting_for_input() { return command_phase || is_input_ready(); }

bool main_t::wants_turn_step()
{
  if (turn_step_request) return true;
  return !(*turn_mark == current_turn_mark(*system)) && !is_busy();
}

void main_t::hold_input(double seconds)
{
  if (std::isnan(seconds)) return;
  const double until = GetPreciseTime() + seconds;
  if (std::isnan(not_before) || not_before < until) not_before = until;
}

std::shared_ptr<controller_t> main_maker_t::make(system_t& system, const std::shared_ptr<unit_t>&)
{
  return pre_shared::make<main_t>(&system, 0u, &turn_mark);
}

}  // namespace tobiro::battle
