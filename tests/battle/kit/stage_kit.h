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
  void play(const std::u16string& id, float volume) override
  {
    lines.push_back(u16_to_utf8(id) + " " + std::to_string(volume));
  }
  std::vector<std::string> lines;
};

// The btActor records of every stage test. Test programs run side by side
// and share the data folder, so every one writes exactly these bytes.
// Records 15 and 16 are sprites whose files no test but one writes each.
inline const char* kit_actor_records()
{
  return R"([
    {"id": 1, "kind": 83, "number": 7, "size_factor": 1.0, "shadow": 3.0, "body": "nan", "radius": "nan",
     "height": "nan", "flags": 2},
    {"id": 2, "kind": 83, "number": 1234, "size_factor": 1.0, "body": "nan", "radius": "nan", "height": "nan"},
    {"id": 3, "kind": 83, "number": -1, "size_factor": 0.5, "body": "nan", "radius": 1.0, "height": 0.5},
    {"id": 4, "kind": 69, "number": 12, "param1": 1.0, "param2": 0.5, "size_factor": 1.0, "body": "nan",
     "radius": "nan", "height": "nan"},
    {"id": 5, "kind": 77, "model": "fighter", "param1": -0.0, "size_factor": 1.0, "body": "nan", "radius": "nan",
     "height": "nan"},
    {"id": 6, "kind": 77, "model": "fighter", "param1": "nan", "size_factor": 1.0, "body": "nan", "radius": "nan",
     "height": "nan"},
    {"id": 7, "kind": 77, "model": "fighter", "param1": -0.5, "size_factor": 1.0, "body": "nan", "radius": "nan",
     "height": "nan"},
    {"id": 8, "kind": 83, "number": 8, "size_factor": 1.0, "body": "nan", "radius": "nan", "height": "nan",
     "flags": 8},
    {"id": 9, "kind": 83, "number": 91, "size_factor": 1.0, "body": "nan", "radius": "nan", "height": "nan"},
    {"id": 9, "kind": 83, "number": 92, "size_factor": 1.0, "body": "nan", "radius": "nan", "height": "nan"},
    {"id": 10, "kind": 83, "number": 10, "passive": "hover", "size_factor": 1.0, "body": "nan", "radius": "nan",
     "height": "nan"},
    {"id": 11, "kind": 77, "model": "..\\..\\secret", "size_factor": 1.0, "body": "nan", "radius": "nan",
     "height": "nan"},
    {"id": 12, "kind": 77, "model": "a\\..\\..\\..\\etc\\b", "param1": -1.0, "size_factor": 1.0,
     "body": "nan", "radius": "nan", "height": "nan"},
    {"id": 13, "kind": 83, "number": 13, "size_factor": 2.0, "body": "nan", "radius": 1.2, "height": 1.5,
     "flags": 16},
    {"id": 14, "kind": 83, "number": 14, "size_factor": 1.0, "body": "nan", "radius": "nan", "height": "nan",
     "flags": 5, "flags2": 4},
    {"id": 15, "kind": 83, "number": 15, "size_factor": 1.0, "body": "nan", "radius": "nan", "height": "nan"},
    {"id": 16, "kind": 83, "number": 16, "size_factor": 1.0, "body": "nan", "radius": "nan", "height": "nan"}
  ])";
}

// The configured scales of units without an actor: 1.5 for the first
// status, 2.0 for the second; every other entry keeps its default.
inline std::vector<std::uint8_t> kit_config()
{
  fixture::tv_array values(119);
  fixture::set_config_checks(values);
  values[117] = fixture::tv(1.5f);
  values[118] = fixture::tv(2.0f);
  return fixture::document(fixture::tv(values));
}

// Writes the kit's btActor table once per program and drops any loaded one.
inline void use_kit_actor_records()
{
  static const bool written = [] {
    fixture::write_table("btActor", "actor", kit_actor_records());
    return true;
  }();
  (void)written;
  fld_unload(tobiro::data::actor_table());
}

// Writes the kit's btConfig once per program, for the tests that read the
// scales; programs with settings of their own (the HUD's) keep theirs.
inline void use_kit_unit_scales()
{
  static const bool written = [] {
    fixture::write_data_file("btConfig", kit_config());
    tobiro::data::bt_config_reset();
    return true;
  }();
  (void)written;
}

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
    use_kit_actor_records();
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

  // An init record of the unit for the kit's btActor record.
  static std::shared_ptr<tobiro::Interface::unit_actor_init_t> init_of(std::int32_t unit, std::int32_t actor_id = 1)
  {
    auto init = std::make_shared<tobiro::Interface::unit_actor_init_t>();
    init->unit = unit;
    init->actor_id = actor_id;
    return init;
  }

  // An actor of the unit (a sprite of record 1), standing at the point.
  std::shared_ptr<tobiro::Interface::actor_t> add_actor(std::int32_t unit, float x, float y, float z)
  {
    auto actor = impl.add_actor(init_of(unit));
    actor->set_position(D3DXVECTOR3(x, y, z));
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
