// The battle controller's tests on the turn board: a real stage whose
// commands the core's advancers play, a scenario bridge that keeps the
// posted events, a fake clock that only goes on when a test says so, and
// the controller made on demand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/controller/main.h"
#include "battle/hud/battle_stage.h"
#include "battle/turn/turn_board.h"
#include "game_data/store/game_data_store.h"
#include "platform/clock.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"
#include "runtime/scenario_bridge.h"

namespace controller_kit {

namespace battle = tobiro::battle;

inline double fake_now = 10.0;
inline double fake_clock() { return fake_now; }

class ControllerBoard : public turn_kit::TurnBoard {
 protected:
  void SetUp() override
  {
    TurnBoard::SetUp();
    // The clock never goes back: the fake one starts past what it said last.
    fake_now = 0.0;
    SetPreciseTimeSource(fake_clock);
    fake_now = GetPreciseTime() + 10.0;
    events = std::make_unique<tobiro::core::scenario_bridge_t>(system);
    stage = std::make_shared<battle::battle_stage_t>(*system, system, events.get());
    system->parts.stage = stage;
    maker.turn_mark = battle::current_turn_mark(*system);
    tobiro::data::result_section_get().latest_result = -1;
    // The turn steps ask for autosaves; a test writes no save.
    system->lifecycle.set_save_disabled(true);
  }

  void TearDown() override
  {
    if (controller) controller->leave();
    controller.reset();
    SetPreciseTimeSource(nullptr);
    TurnBoard::TearDown();
  }

  battle::main_t& make()
  {
    controller = tobiro::pre_shared::make<battle::main_t>(system, 0u, &maker.turn_mark);
    system->lifecycle.set_controller(controller);
    return *controller;
  }

  static tobiro::inputter::state_t live_frame(double dt = 0.0)
  {
    tobiro::inputter::state_t state;
    state.window_active = true;
    state.on_top = true;
    state.enabled = true;
    state.live = true;
    state.accept = true;
    state.dt = dt;
    return state;
  }

  // Runs the core's advancers, which play the stage's commands and count
  // down its waits, until both drivers rest; the clock goes on with them.
  void settle()
  {
    for (int i = 0; i < 200; ++i) {
      if (stage->stage.first_driver()->idle() && stage->stage.driver()->idle()) return;
      advance(0.1);
    }
    ADD_FAILURE() << "the presentation does not end";
  }

  void advance(double seconds)
  {
    fake_now += seconds;
    tobiro::inputter::state_t state = live_frame(seconds);
    system->advancers.advance_pass(state);
  }

  // One frame of the controller after the presentation has come to rest,
  // `dt` seconds after the last.
  void frame(double dt = 0.0)
  {
    settle();
    fake_now += dt;
    tobiro::inputter::state_t state = live_frame(dt);
    controller->input(state);
  }

  std::vector<std::string> posted_events() const
  {
    std::vector<std::string> labels;
    for (const auto& request : events->requests) labels.push_back(request->label);
    return labels;
  }

  battle::main_maker_t maker;
  std::unique_ptr<tobiro::core::scenario_bridge_t> events;
  std::shared_ptr<battle::stage_parts_t> stage;
  std::shared_ptr<battle::main_t> controller;
};

}  // namespace controller_kit
