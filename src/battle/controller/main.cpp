// The controller object: its making, its removal, its readiness tests and
// the completion of the commands its parts carry out.
#include "battle/controller/main.h"

#include <algorithm>
#include <cmath>

#include "battle/act/run_orders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/unit/unit_base.h"
#include "foundation/logstream.h"
#include "game_data/interface/msgbox.h"
#include "game_data/text/bt_text.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"
#include "runtime/scenario_bridge.h"
#include "runtime/ui_sound.h"

namespace tobiro::battle {

namespace {

// The text that greets the party on a floor full of monsters.
constexpr std::uint32_t monster_floor_text = 6;
constexpr std::uint32_t monster_floor_kind = 1;

// The script label told when the controller leaves a decided battle.
constexpr char battle_end_label[] = "battle_end";

// A turn should last little longer than the longest action it plays: the
// log tells that action's own length, from its start to its last moment,
// for the screen benchmark to set beside the turn's.
void log_longest_action(const act::order_list_t& orders)
{
  double longest = -1.0;
  std::size_t actions = 0;
  for (const auto& order : orders) {
    const auto* action = dynamic_cast<const act::action_t*>(order.get());
    if (!action) continue;
    ++actions;
    const act::timing_record_t& t = action->timing;
    // The times count from the action's start, so the latest of the three is its length: 0.4, 0.65
    // and 0.5 log 650 ms. Orders that are not actions are skipped.
    longest = std::max({longest, t.t8, t.t2, t.t3});
  }
  if (actions == 0) return;
  LOG::logstream_instance() << u"battle: " << static_cast<long long>(actions)
                            << u" actions go to the stage, the longest plays "
                            << static_cast<long long>(std::lround(longest * 1000.0)) << u" ms" << LOG::endl;
}

}  // namespace

// The holds are weak, so a holder frees the system simply by dropping its token; no release call
// is needed.
bool system_busy(const system_t& system)
{
  for (const std::weak_ptr<int>& hold : system.lifecycle.holds())
    if (!hold.expired()) return true;
  return false;
}

Interface::interface_t* stage_interface_of(system_t& system)
{
  auto* stage = dynamic_cast<stage_parts_t*>(system.parts.stage.get());
  return stage ? &stage->stage : nullptr;
}

turn_mark_t current_turn_mark(const system_t& system)
{
  return {system.turns.block().turn_count, system.turns.block().npc_turn_count};
}

unit::unit_t* player_unit_of(system_t& system)
{
  const std::shared_ptr<unit_t> player = system.player_unit();
  return dynamic_cast<unit::unit_t*>(player.get());
}

main_t::main_t(const std::shared_ptr<main_t>& self, system_t* system, std::uint32_t, turn_mark_t* turn_mark)
    : main_t(self, *system, stage_interface_of(*system), turn_mark)
{
}

// The parts receive references to one another before all of them are built: the reader, for one,
// is made before the phase and the commands. A part's constructor may store such a reference but
// must not call through it.
main_t::main_t(const std::shared_ptr<main_t>& self, system_t& system, Interface::interface_t* iface,
               turn_mark_t* turn_mark)
    : reader(*this, system, holds, phase, targeting, commands),
      targeting(system, phase, reader, commands),
      phase(*this, system, iface, holds, reader, targeting, commands),
      commands(*this, system, iface, phase, reader, targeting, turns, underfoot),
      turns(*this, system, iface, turn_mark, reader, underfoot, upkeep),
      underfoot(*this, system, iface),
      upkeep(*this, system, iface, holds, phase),
      system_(system),
      iface_(iface)
{
  system.busy.add(run_token_);
  system.inputters.add(self);
  suicider::own(system.owned, self);
  targeting.supply_debug_lines();
  if (system.strata.floor_state().kind() == monster_floor_kind) {
    const std::u16string text = bt_text_plain(monster_floor_text).body;
    if (!text.empty()) {
      system.parts.cockpit->log(text);
      // The notice joins the blockers, so is_busy answers true for as long as the holds count it
      // as blocking. An empty text gives neither log line nor box.
      holds.add_blocker(Interface::make_notice_msgbox(system, 0.0f, text, nullptr));
    }
  }
}

// The clean-up runs in the body, while all parts still exist and may call one another; the members
// are destroyed only afterwards.
main_t::~main_t()
{
  reader.withdraw_key_sets();
  turns.end_walk();
  targeting.clear_displays();
  reader.drop_pending_pointer();
  targeting.withdraw_debug_lines();
}

bool main_t::idle() { return is_input_ready(); }

void main_t::leave()
{
  // The controller may be destroyed inside this call, so nothing may touch a member after it.
  if (owner()) suicide();
}

// Blockers come first, then both stage drivers, which must be idle together, then the system's own
// holds. Without a stage the drivers are left out.
bool main_t::is_busy()
{
  if (holds.blocked()) return true;
  if (iface_ && !(iface_->driver()->idle() && iface_->first_driver()->idle())) return true;
  return system_busy(system_);
}

// Stricter than not being busy: the player's turn must be open, and a hold that does not count as
// busy still keeps commands out.
bool main_t::is_input_ready() { return turns.player_turn_open() && !is_busy() && !holds.held(); }

bool main_t::is_input_allowed(const inputter::state_t& state)
{
  return state.window_active && state.live && is_input_ready();
}

bool main_t::is_waiting_for_input() { return phase.command_phase() || is_input_ready(); }

// A requested step goes ahead even while busy. Otherwise the others move only when the player's
// turn is closed and nothing is playing.
bool main_t::wants_turn_step()
{
  if (turns.step_requested()) return true;
  return !turns.player_turn_open() && !is_busy();
}

void main_t::leave_decided()
{
  if (!owner()) return;
  // The request is handed over before the controller destroys itself. When the battle was not
  // started by such a bridge, no one is told.
  if (auto* bridge = dynamic_cast<core::scenario_bridge_t*>(system_.adv))
    bridge->add_request({u"", battle_end_label, nullptr, nullptr});
  suicide();
}

void main_t::play(const act::order_list_t& orders)
{
  if (orders.empty()) return;
  act::run_orders(iface_, orders);
  log_longest_action(orders);
}

void main_t::finish_input(inputter::state_t& state, bool sound)
{
  if (sound) ui_sound::play(u"se001");
  // Closes the command gate for the rest of the frame, so later polls take no second buffered
  // command from it.
  state.accept = false;
  phase.check_battle_end(state);
}

// An expired modal means none was opened: the answer is false, and neither a hold nor a sound
// results.
bool main_t::adopt_modal(std::weak_ptr<void> modal, bool sound)
{
  if (modal.expired()) return false;
  // Passed as a copy here, because the move below empties the pointer.
  system_.keep_weak(modal);
  holds.add_blocker(std::move(modal));
  if (sound) ui_sound::play(u"se001");
  return true;
}

bool main_t::open_modal_and_finish(inputter::state_t& state, std::weak_ptr<void> modal)
{
  // Adopted silently, since finish_input plays the same sound. On failure the frame's input stays
  // pending for other commands.
  if (!adopt_modal(std::move(modal), false)) return false;
  finish_input(state, true);
  reader.swallow_pointer();
  return true;
}

std::shared_ptr<controller_t> main_maker_t::make(system_t& system, const std::shared_ptr<unit_t>&)
{
  // The mark is passed by address, so it lives in the maker and not in the controller.
  return pre_shared::make<main_t>(&system, 0u, &turn_mark);
}

}  // namespace tobiro::battle
