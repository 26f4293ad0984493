#include "app/stage_sandbox.h"

#include <algorithm>

#include "backends/d3d_app.h"
#include "battle/stage/stage_actor.h"
#include "dungeon/grid.h"
#include "foundation/data_name.h"
#include "foundation/log.h"
#include "puppet/puppet.h"
#include "runtime/process_body.h"
#include "runtime/test_entry.h"
#include "script/script_paths.h"

namespace tobiro::sandbox {

namespace {

struct unit_place_t {
  std::int32_t id;
  int x, y;
};
// Units 6 and 7 play the order lists; unit 8 is the one the blow knocks
// unit 7 into.
constexpr unit_place_t kUnits[] = {{1, 2, 4}, {2, 6, 3}, {3, 7, 5}, {6, 1, 7}, {7, 3, 7}, {8, 5, 7}};
// The demo btActor record the placeholder units are shown by.
constexpr std::int32_t kUnitActor = 1;

// The camera looks down on the middle of the floor from the south.
constexpr float kPitch = 0.85f;
constexpr float kDistance = 55.0f;
constexpr float kFov = 0.7853982f;
constexpr float kNear = 1.0f;
constexpr float kFar = 1000.0f;
constexpr std::uint32_t kAmbient = 0xFF505050u;

process::immediate::process_t& sandbox_process()
{
  static process::immediate::process_t process("StageSandbox");
  return process;
}

float back_buffer_aspect()
{
  if (g_d3d_app && g_d3d_app->present.BackBufferHeight)
    return float(g_d3d_app->present.BackBufferWidth) / float(g_d3d_app->present.BackBufferHeight);
  return kFieldDefaultAspect;
}

// A steady light from above and the front, so that the floor shows before
// any chain lights it; slot 0, leaving the other seven to the stage.
D3DLIGHT9 sun()
{
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {0.45f, 0.45f, 0.45f, 1.0f};
  light.Direction = {0.3f, -1.0f, 0.5f};
  return light;
}

void set_up_view(core::field_view_t& view)
{
  const D3DXVECTOR3 middle =
      cell_centre(0, 0) + (cell_centre(kFloorWidth - 1, kFloorDepth - 1) - cell_centre(0, 0)) * 0.5f;
  const graphic::raw_camera_t camera{middle.x, middle.y, middle.z, 0.0f, kPitch, kDistance};
  view.camera_target_for_write() = camera;
  view.live.camera = {camera.target_x, camera.target_y, camera.target_z, camera.yaw, camera.pitch, camera.distance};
  const _FLDPERS perspective{kFov, back_buffer_aspect(), kNear, kFar};
  view.perspective_target_for_write() = perspective;
  view.live.perspective = {perspective.fov, perspective.aspect, perspective.znear, perspective.zfar};
  view.live.ambient = kAmbient;
  view.live.lights[0] = sun();
  view.live.light_enable[0] = 1;
}

}  // namespace

sandbox_t::sandbox_t(const std::shared_ptr<sandbox_t>& self)
    : core::core_t(self, this, &events),
      events(this),
      stage(*this, this, &events),
      busy_token_(std::make_shared<int>(1))
{
  stratum::set_current_floor_size(kFloorWidth, kFloorDepth);
  core::core_t::activate();
  // No story runs under the sandbox, so its deaths call a script of its own.
  events.default_script = ScriptResourcePath(u"sandbox");
  busy.add(busy_token_);
  set_up_view(**view);
  floor = std::make_shared<floor_t>(kFloorWidth, kFloorDepth, shadows);
  renders->add(floor);
  for (const unit_place_t& place : kUnits) units.push_back({place.id, place.x, place.y, nullptr});
  put_back_units(*this);
  fighter = make_fighter(*this, unit(1), unit(2));
}

sandbox_t::~sandbox_t() = default;

const unit_t& sandbox_t::unit(std::int32_t id) const
{
  return *std::find_if(units.begin(), units.end(), [id](const unit_t& u) { return u.id == id; });
}

void put_back_units(sandbox_t& sandbox)
{
  for (unit_t& unit : sandbox.units) {
    if (sandbox.stage.impl->actors.count(unit.id) != 0) continue;
    auto init = std::make_shared<Interface::unit_actor_init_t>();
    init->unit = unit.id;
    init->actor_id = kUnitActor;
    init->cell = {unit.cell_x, unit.cell_y};
    unit.actor = sandbox.stage.impl->add_actor(init);
  }
}

bool stage_sandbox_requested(const std::vector<std::u16string>& arguments)
{
  const std::optional<std::u16string> argument = process::test_argument(arguments);
  return argument && same_data_name(*argument, u"stage");
}

bool open_stage_sandbox()
{
  const std::int32_t made = sandbox_process().start([]() -> std::shared_ptr<core::core_t> {
    std::shared_ptr<sandbox_t> sandbox = pre_shared::make<sandbox_t>();
    play_sandbox_chains(*sandbox);
    show_sandbox_hud(*sandbox);
    return sandbox;
  });
  debug_log(made == 1 ? "stage sandbox: open" : "stage sandbox: could not be opened");
  return made == 1;
}

}  // namespace tobiro::sandbox
