// The controller object: its making, its removal and its readiness tests.
#include "battle/controller/main.h"

#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "game_data/keys/key_bindings.h"
#include "runtime/pre_shared.h"

namespace tobiro::battle {

Interface::interface_t* stage_interface_of(system_t& system)
{
  auto* stage = dynamic_cast<stage_parts_t*>(system.parts.stage.get());
  return stage ? &stage->stage : nullptr;
}

main_t::main_t(const std::shared_ptr<main_t>&, system_t* system_, std::uint32_t, const turn_mark_t* turn_mark_)
    : bindings(&key_bindings()), system(system_), iface(stage_interface_of(*system_)), turn_mark(turn_mark_)
{
}

main_t::~main_t() = default;

void main_t::input(inputter::state_t&) {}

bool main_t::idle() { return true; }

bool main_t::is_busy() { return false; }

bool main_t::is_input_ready() { return false; }

bool main_t::is_input_allowed(const inputter::state_t&) { return false; }

bool main_t::is_waiting_for_input() { return false; }

bool main_t::wants_turn_step() { return false; }

void main_t::hold_input(double) {}

void main_t::update_input_phase(inputter::state_t&) {}

void main_t::check_battle_end(inputter::state_t&) {}

void main_t::withdraw_key_sets() {}

bool main_t::act_on_action(inputter::state_t&, const action_input_t&) { return false; }

bool main_t::turn_player(const facing_input_t&) { return false; }

bool main_t::open_battle_menu(inputter::state_t&, const menu_poll_t&) { return false; }

bool main_t::run_special(inputter::state_t&, const polled_t&) { return false; }

bool main_t::switch_leader(inputter::state_t&, std::int32_t) { return false; }

void main_t::turn_step() {}

std::shared_ptr<controller_t> main_maker_t::make(system_t&, const std::shared_ptr<unit_t>&) { return nullptr; }

}  // namespace tobiro::battle
