// A battle stage on a window-less core: the 3D layer's view runs headless
// (camera, light slots, shake list), frames advance at a fixed step, and
// the sounds the stage plays and the script events it posts are recorded,
// so a test reads what happened frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/stage/actor_records.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_sound.h"
#include "foundation/utf_text.h"
#include "game_data/bt_config.h"
#include "game_data/static_tables.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"
#include "tlib/fld_file.h"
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
  void play(const std::u16string& id, float volume) override;
  std::vector<std::string> lines;
};

// The btActor records of every stage test. Test programs run side by side
// and share the data folder, so every one writes exactly these bytes.
// Records 15 to 17 are sprites whose files no test but one writes each.
const char* kit_actor_records();

// The configured scales of units without an actor: 1.5 for the first
// status, 2.0 for the second; every other entry keeps its default.
std::vector<std::uint8_t> kit_config();

// Writes the kit's btActor table once per program and drops any loaded one.
void use_kit_actor_records();

// Writes the kit's btConfig once per program, for the tests that read the
// scales; programs with settings of their own (the HUD's) keep theirs.
void use_kit_unit_scales();

class StageFixture : public ::testing::Test {
 public:
  ~StageFixture() override;

 protected:
  StageFixture();

  // One frame at the fixed step: the core's advancers in order, then the
  // 3D layer's own step. A paused frame has its running flag clear; a
  // timed step is one on the top core.
  void frame(double dt = 1.0 / 30.0, bool running = true, bool timed = true);
  void paused_frame(double dt = 1.0 / 30.0) { frame(dt, false, false); }

  // An init record of the unit for the kit's btActor record.
  static std::shared_ptr<tobiro::Interface::unit_actor_init_t> init_of(std::int32_t unit, std::int32_t actor_id = 1);

  // An actor of the unit (a sprite of record 1), standing at the point.
  std::shared_ptr<tobiro::Interface::actor_t> add_actor(std::int32_t unit, float x, float y, float z);

  // Starts the command at once as a new chain of the second driver.
  void run(const std::shared_ptr<tobiro::driver::node_t>& command);

  bool registered(const tobiro::advancer::node_t* node);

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
