/*
 * Builds a stage on a test layer, with kit data tables behind it and a recorder in the sound slot,
 * and lets a test step it by hand. The tables are written once per process, because each fixture
 * would write the same content. A test adds actors, pushes commands on the stage's driver and
 * calls frame to let time pass; nothing here advances on its own.
 */
#include "battle/kit/stage_kit.h"

namespace battle_kit {

void sound_recorder_t::play(const std::u16string& id, float volume)
{
  // A volume of 1 reads as "1.000000" after the name.
  lines.push_back(u16_to_utf8(id) + " " + std::to_string(volume));
}

const char* kit_actor_records()
{
  // JSON has no NaN number, so such cells carry the string "nan". The raw literal leaves each
  // double backslash for the JSON reader, which turns it into one. Several rows are edge cases: id
  // 9 occurs twice, with numbers 91 and 92, and param1 takes -0.0, "nan", -0.5 and -1.0 across the
  // fighter rows and id 12.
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
    {"id": 16, "kind": 83, "number": 16, "size_factor": 1.0, "body": "nan", "radius": "nan", "height": "nan"},
    {"id": 17, "kind": 83, "number": 17, "size_factor": 1.0, "body": "nan", "radius": "nan", "height": "nan"}
  ])";
}

std::vector<std::uint8_t> kit_config()
{
  // The highest index written below is 118, so the array needs at least 119 values.
  fixture::tv_array values(119);
  fixture::set_config_checks(values);
  values[117] = fixture::tv(1.5f);
  values[118] = fixture::tv(2.0f);
  return fixture::document(fixture::tv(values));
}

void use_kit_actor_records()
{
  // A static local is initialised on the first call only, and that is what runs the lambda once;
  // the value itself is not used.
  static const bool written = [] {
    fixture::write_table("btActor", "actor", kit_actor_records());
    return true;
  }();
  (void)written;
  // Stands outside the static, so it runs for each fixture and the table is unloaded even when an
  // earlier test had it loaded.
  fld_unload(tobiro::data::actor_table());
}

void use_kit_unit_scales()
{
  static const bool written = [] {
    fixture::write_data_file("btConfig", kit_config());
    // Part of the one-time step, unlike the unload of the actor table: later calls neither write
    // nor reset the configuration.
    tobiro::data::bt_config_reset();
    return true;
  }();
  (void)written;
}

// Members are initialised in the order the class declares them, not in the order of this list. The
// core, events, stage and layer must therefore be declared ahead of what is built from them, such
// as the references impl and view.
StageFixture::StageFixture()
    : core(tobiro::pre_shared::make<stage_core_t>(&layer)),
      events(core.get()),
      stage(*core, &layer, &events),
      impl(*stage.impl),
      view(**layer.view),
      sounds_installed(tobiro::Interface::stage_sound(), sounds)
{
  use_kit_actor_records();
}

StageFixture::~StageFixture() = default;

void StageFixture::frame(double dt, bool running, bool timed)
{
  tobiro::inputter::state_t state;
  state.dt = dt;
  // A stopped frame still passes dt but no input time: frame(0.1, false, true) gives dt 0.1,
  // input_dt 0 and on_top true.
  state.input_dt = running ? dt : 0.0;
  state.live = running;
  state.enabled = running;
  state.on_top = timed;
  core->advancers.advance_pass(state);
  // The view moves after the advancers, and by input time, so it gets zero while the stage is not
  // running.
  view.update(state.input_dt);
}

std::shared_ptr<tobiro::Interface::unit_actor_init_t> StageFixture::init_of(std::int32_t unit, std::int32_t actor_id)
{
  auto init = std::make_shared<tobiro::Interface::unit_actor_init_t>();
  init->unit = unit;
  init->actor_id = actor_id;
  return init;
}

std::shared_ptr<tobiro::Interface::actor_t> StageFixture::add_actor(std::int32_t unit, float x, float y, float z)
{
  auto actor = impl.add_actor(init_of(unit));
  // The position is set once the stage has made the actor, so code that runs inside add_actor does
  // not see it yet.
  actor->set_position(D3DXVECTOR3(x, y, z));
  return actor;
}

// Only queues the command on the driver; this call steps no frame.
void StageFixture::run(const std::shared_ptr<tobiro::driver::node_t>& command) { stage.driver()->push(command); }

bool StageFixture::registered(const tobiro::advancer::node_t* node)
{
  bool found = false;
  // The address alone is not enough, as an entry may outlast its node; the entry must also be
  // unexpired. The walk visits every entry, and found keeps an earlier match.
  core->advancers.for_each_entry([&](auto& ptr, auto* raw) { found = found || (raw == node && !ptr.expired()); });
  return found;
}

}  // namespace battle_kit
