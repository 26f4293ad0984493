#include "battle/controller/events.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/controller/main.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/system/noted_captures.h"
#include "dungeon/grid.h"
#include "foundation/log.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/text/bt_text.h"
#include "runtime/driver.h"
#include "script/script_variables.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t kotodama_text = 211;
constexpr std::uint32_t one_youkon_text = 212;
constexpr std::uint32_t youkon_count_text = 213;
// The line of an event waits this long after the event's script began.
constexpr double line_delay = 0.25;
// The kind byte of a kotodama id.
constexpr std::uint32_t kotodama_kind = 8;

using noted_t = std::pair<std::int32_t, std::uint32_t>;

// What a handler needs of the battle, which may be gone by the time the
// script handles the event.
struct battle_ref_t {
  std::weak_ptr<core::core_t> alive;
  system_t* system = nullptr;

  Interface::interface_t* stage() const { return alive.expired() ? nullptr : stage_interface_of(*system); }
};

battle_ref_t ref_of(system_t& system) { return {system.weak_from_this(), &system}; }

// Holds the controller while any event of one posting call waits.
void hold_controller(system_t& system, const std::shared_ptr<int>& token)
{
  if (auto controller = std::dynamic_pointer_cast<main_t>(system.lifecycle.controller()))
    controller->holds.add_blocker(token);
}

// The line goes to the battle log through the battle's cockpit once the
// wait is over.
void log_after_delay(const battle_ref_t& battle, Interface::interface_t& stage, const std::u16string& text)
{
  stage.driver()->push(stage.make_wait_time(line_delay));
  stage.driver()->push(stage.callback_function([battle, text] {
    if (!battle.alive.expired() && battle.system->parts.cockpit) battle.system->parts.cockpit->log(text);
  }));
}

// Posts one event per handler, in order, after a wait of no time; `gap`
// puts a further such wait before each event.
void post_all(system_t& system, const char* name, std::vector<std::function<void()>> handlers, bool gap)
{
  Interface::interface_t* stage = stage_interface_of(system);
  if (!stage) return;
  stage->driver()->push(stage->make_wait_time(0.0));
  for (std::function<void()>& handler : handlers) {
    if (gap) stage->driver()->push(stage->make_wait_time(0.0));
    stage->driver()->push(stage->post_event(name, handler, nullptr));
  }
}

// Takes the distinct entries out of the list, first come first; the
// count of each is how often it was noted.
template <class List>
std::vector<std::pair<typename List::value_type, std::uint32_t>> take_distinct(List& list)
{
  std::vector<std::pair<typename List::value_type, std::uint32_t>> distinct;
  while (!list.empty()) {
    const typename List::value_type first = list.front();
    const auto before = list.size();
    std::erase(list, first);
    distinct.emplace_back(first, std::uint32_t(before - list.size()));
  }
  return distinct;
}

// Posts one event per distinct entry of the list, emptying it, and holds
// the controller while they wait; `make_handler(entry, count, token)`
// gives an entry's handler, which keeps the token. False when the list
// was empty.
template <class List, class MakeHandler>
bool post_distinct(system_t& system, List& list, const char* name, bool gap, MakeHandler make_handler)
{
  if (list.empty()) return false;
  const auto token = std::make_shared<int>(0);
  std::vector<std::function<void()>> handlers;
  for (const auto& [entry, count] : take_distinct(list)) {
    logic::take_action_serial();
    handlers.push_back(make_handler(entry, count, token));
  }
  post_all(system, name, std::move(handlers), gap);
  hold_controller(system, token);
  return true;
}

// Noted entries come from the rules or from a save: an id the tables do
// not know is dropped here, before a script is told of it.
bool known_kotodama(std::int32_t id) { return (std::uint32_t(id) >> 24) == kotodama_kind; }
bool known_race(std::int32_t id) { return data::find_unitinf(id) != nullptr; }

void drop_unknown(std::vector<noted_t>& list, bool (*known)(std::int32_t), const char* what)
{
  std::erase_if(list, [&](const noted_t& entry) {
    if (known(entry.first)) return false;
    debug_log("battle events: dropped %s 0x%08x noted at cell %u, not in the tables", what, unsigned(entry.first),
              unsigned(entry.second));
    return true;
  });
}

}  // namespace

bool post_capture_events(system_t& system)
{
  std::vector<noted_t>& list = noted_captures();
  drop_unknown(list, known_race, "capture of race");
  return post_distinct(system, list, "capture", true, [&](const noted_t& entry, std::uint32_t, const auto& token) {
    return [id = entry.first, cell = entry.second, token, battle = ref_of(system)] {
      if (Interface::interface_t* stage = battle.stage())
        stage->driver()->push(Interface::hud_command::pop_race(*stage, id, grid_point_of(stratum::grid_no(cell))));
      SetScriptVariable("BtlArg0", id);
    };
  });
}

bool post_youkon_events(system_t& system)
{
  std::deque<std::int32_t>& list = data::dung2_object().queue;
  return post_distinct(system, list, "youkon", false, [&](std::int32_t cell, std::uint32_t count, const auto& token) {
    return [cell = std::uint32_t(cell), count, token, battle = ref_of(system)] {
      if (Interface::interface_t* stage = battle.stage()) {
        bt_message_t text = bt_text_plain(count == 1 ? one_youkon_text : youkon_count_text);
        if (count != 1) bt_message_put_num(text, std::int32_t(count));
        log_after_delay(battle, *stage, text.body);
        stage->driver()->push(Interface::hud_command::pop_picture(*stage, grid_point_of(stratum::grid_no(cell))));
      }
      SetScriptVariable("BtlArg1", std::int32_t(count));
    };
  });
}

bool post_kotodama_events(system_t& system)
{
  std::vector<noted_t>& list = data::dung2_object().pairs;
  drop_unknown(list, known_kotodama, "kotodama");
  return post_distinct(system, list, "kotodama", false, [&](const noted_t& entry, std::uint32_t, const auto& token) {
    return [id = entry.first, cell = entry.second, token, battle = ref_of(system)] {
      if (Interface::interface_t* stage = battle.stage()) {
        bt_message_t name{u"<item>"};
        game_id_colored_name(name, std::uint32_t(id));
        const std::u16string text = bt_text_plain(kotodama_text).body + name.body;
        log_after_delay(battle, *stage, text);
        stage->driver()->push(Interface::hud_command::pop_status(*stage, id, grid_point_of(stratum::grid_no(cell))));
      }
      SetScriptVariable("BtlArg0", id & 0xFFFF);
      SetScriptVariable("BtlArg1", (id >> 20) & 0xF);
    };
  });
}

void main_t::post_battle_events(const inputter::state_t& state)
{
  if (!state.window_active || !state.live || !is_input_ready()) return;
  for (bool (*post)(system_t&) : {post_capture_events, post_youkon_events, post_kotodama_events})
    if (post(system_) && !is_input_allowed(state)) break;
  // An enemy that left the view before this turn is greeted again when it
  // comes back.
  system_.staging.forget_out_of_view();
}

}  // namespace tobiro::battle
