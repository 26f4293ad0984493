// A battle stage on a window-less core: the 3D layer's view runs headless
// (camera, light slots, shake list), frames advance at a fixed step, and
// the sounds the stage plays and the script events it posts are recorded,
// so a test reads what happened frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/stage/commands.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_sound.h"
#include "foundation/utf_text.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/scenario_bridge.h"
#include "runtime/three_d.h"

namespace battle_kit {

struct stage_core_t : tobiro::core::core_t {
  stage_core_t(const std::shared_ptr<stage_core_t>& self, tobiro::core::has_3d_t* layer) : core_t(self, layer, nullptr)
  {
  }
};

struct sound_recorder_t : tobiro::Interface::stage_sound_t {
  void play(const std::u16string& id, float volume) override
  {
    lines.push_back(u16_to_utf8(id) + " " + std::to_string(volume));
  }
  std::vector<std::string> lines;
};

class StageFixture : public ::testing::Test {
 protected:
  StageFixture()
      : core(tobiro::pre_shared::make<stage_core_t>(&layer)),
        events(core.get()),
        stage(*core, &layer, &events),
        impl(*stage.impl),
        view(**layer.view),
        sounds_installed(tobiro::Interface::stage_sound(), sounds)
  {
  }

  // One frame at the fixed step: the core's advancers in order, then the
  // 3D layer's own step. A paused frame has its running flag clear; a
  // timed step is one on the top core.
  void frame(double dt = 1.0 / 30.0, bool running = true, bool timed = true)
  {
    tobiro::inputter::state_t state;
    state.dt = dt;
    state.input_dt = running ? dt : 0.0;
    state.live = running;
    state.enabled = running;
    state.on_top = timed;
    core->advancers.advance_pass(state);
    view.update(state.input_dt);
  }
  void paused_frame(double dt = 1.0 / 30.0) { frame(dt, false, false); }

  // An actor for the unit, standing at the point.
  std::shared_ptr<tobiro::Interface::actor_t> add_actor(std::int32_t unit, float x, float y, float z)
  {
    auto actor = std::make_shared<tobiro::Interface::actor_t>();
    actor->position[0] = x;
    actor->position[1] = y;
    actor->position[2] = z;
    impl.actors[unit] = actor;
    return actor;
  }

  // Starts the command at once as a new chain of the second driver.
  void run(const std::shared_ptr<tobiro::driver::node_t>& command) { stage.driver()->push(command); }

  bool registered(const tobiro::advancer::node_t* node)
  {
    bool found = false;
    core->advancers.for_each_entry([&](auto& ptr, auto* raw) { found = found || (raw == node && !ptr.expired()); });
    return found;
  }

  tobiro::core::has_3d_t layer;
  std::shared_ptr<stage_core_t> core;
  tobiro::core::scenario_bridge_t events;
  tobiro::Interface::interface_t stage;
  tobiro::Interface::implement_t& impl;
  tobiro::core::field_view_t& view;
  sound_recorder_t sounds;
  scoped_install<tobiro::Interface::stage_sound_t> sounds_installed;
};

}  // namespace battle_kit
