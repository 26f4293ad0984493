// When the player may act, and when the battle is over: the game over when
// the player unit is gone, and the win event when no opposing unit is left.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/controller/console_link.h"
#include "battle/controller/controller_services.h"
#include "battle/controller/main.h"
#include "battle/stage/actor_speech.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "foundation/format.h"
#include "game_data/interface/msgbox.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "runtime/driver.h"
#include "shell/pointer_glide.h"
#include "shell/settings.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t player_names_group = 1;
// The lose dialog's words are interface texts: the message a format of the
// player's name, the second text the answer.
constexpr std::uint32_t interface_texts_group = 0;
constexpr std::uint32_t lose_message_text = 27;
constexpr std::uint32_t lose_answer_text = 28;
constexpr std::int32_t defeated_result = 3;
constexpr std::int32_t radar_hidden_mode = 1;
constexpr double finishing_wait = 2.0;

bool battle_undecided() { return data::result_section_get().latest_result == -1; }

// The battle ends lost unless something decided it already.
void store_defeat()
{
  data::result_record_t& result = data::result_section_get();
  if (result.latest_result != -1) return;
  data::game_data_store().result.mark_changed();
  result.latest_result = defeated_result;
}

// A unit opposes the party while the second byte of its type word, the
// enemy kind fixed when the battle makes it, is set; the object flag bytes
// carry only the special marks, so an enemy the battle made would not count.
bool any_opposing_unit(const system_t& system)
{
  for (const auto& [id, unit] : system.registry.units())
    if (unit && ((unit->type_word() >> 8) & 0xFF) != 0) return true;
  return false;
}

}  // namespace

void input_phase_t::set_phase(bool command_phase, bool undecided)
{
  command_phase_ = command_phase;
  undecided_ = undecided;
}

void input_phase_t::update_input_phase(inputter::state_t& state)
{
  const bool allowed = hub.is_input_allowed(state);
  bool phase = allowed && system.has_player_unit();
  if (input_allowed_ != allowed) {
    input_allowed_ = allowed;
    if (allowed) commands.mark_wheel(state);
  }
  if (phase && !command_phase_ && settings::CursorAutoMove != 0 && PointerGlide().target_x >= 0) {
    CancelPointerGlide();
    phase = false;
  }
  if (command_phase_ != phase) {
    command_phase_ = phase;
    if (phase) {
      reader.command_phase_opens();
      targeting.command_phase_opens();
      if (arrival_voice_request_) {
        arrival_voice_request_ = false;
        std::vector<Interface::voice_candidate_t> voices = arrival_greeting(system);
        if (!voices.empty()) Interface::speak_many(system, voices, {});
      }
    }
  }
  undecided_ = battle_undecided();
}

void input_phase_t::check_battle_end(inputter::state_t& state)
{
  const bool phase_before = command_phase_;
  update_input_phase(state);
  if (lose_armed_ && input_allowed_ && !command_phase_ && !system.has_player_unit()) {
    lose_armed_ = false;
    if (system.lifecycle.finish_asap()) {
      if (iface) iface->driver()->push_after_all();
      hub.suicide();
    } else if (!show_lose_dialog()) {
      if (iface) iface->driver()->push_after_all();
      // Without the dialog nothing would ever decide the battle.
      store_defeat();
      hub.suicide();
    }
    system.parts.cockpit->set_radar_mode(radar_hidden_mode);
    update_input_phase(state);
  }
  if (system.lifecycle.win_event() != 0 && command_phase_ && (!phase_before || system.lifecycle.win_event() > 1)) {
    if (any_opposing_unit(system)) {
      system.lifecycle.set_win_event(1);
      return;
    }
    system.lifecycle.set_win_event(0);
    send_win_event();
    update_input_phase(state);
  }
  // The console waits while turn-start uses are queued: they run right
  // after this check, and must not run once the console ended the battle.
  if (system.use_queues().turn_start_queue.empty() && console_runner()->run(hub, state)) undecided_ = false;
}

bool input_phase_t::show_lose_dialog()
{
  const std::u16string name(
      bt_text_view(player_names_group, std::uint32_t(data::get_integer_value(data::current_player_entry))));
  const std::u16string message = format_checked(bt_text_view(interface_texts_group, lose_message_text), name.c_str());
  const std::u16string answer(bt_text_view(interface_texts_group, lose_answer_text));
  std::shared_ptr<driver::node_t> barrier = iface ? iface->driver()->push_after_all() : nullptr;
  std::weak_ptr<void> dialog = controller_services()->lose_dialog(system, message, answer, store_defeat);
  if (dialog.expired()) return false;
  system.keep_weak(dialog);
  holds.add_blocker(dialog);
  return true;
}

std::function<void()> hold_battle(std::shared_ptr<core::core_t> battle)
{
  return [battle = std::move(battle)] {};
}

void input_phase_t::send_win_event()
{
  std::function<void()> handler;
  double wait = 0.0;
  if (system.lifecycle.finish_asap()) {
    handler = hold_battle(system.shared_from_this());
    wait = finishing_wait;
  }
  if (!iface) return;
  iface->first_driver()
      ->push_after_all()
      ->push(iface->make_wait_time(wait))
      ->push(iface->post_event("win_event", handler, nullptr));
}

}  // namespace tobiro::battle
