// The sandbox's scripted chains. Each is pushed as a new chain of the
// stage's second driver and pushes itself again at its end, so the sandbox
// keeps playing it.
#include <memory>

#include "app/stage_sandbox.h"
#include "battle/stage/commands.h"
#include "runtime/driver.h"

namespace tobiro::sandbox {

namespace {

constexpr double kFloorChainPause = 1.0;
constexpr float kShakeAmplitude = 0.6f;
constexpr double kShakeSeconds = 0.8;
constexpr double kLightSeconds = 2.0;
constexpr double kLightFade = 0.5;
constexpr float kLightHeight = 4.0f;

// A warm point light above the unit that lights the floor around it.
D3DLIGHT9 lamp_over(const unit_t& unit)
{
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_POINT;
  light.Diffuse = {1.0f, 0.75f, 0.35f, 1.0f};
  const D3DXVECTOR3 at = cell_centre(unit.cell_x, unit.cell_y, kLightHeight);
  light.Position = {at.x, at.y, at.z};
  light.Range = 20.0f;
  light.Attenuation0 = 0.2f;
  light.Attenuation1 = 0.08f;
  return light;
}

// Shakes the floor, then lights it around the middle unit for a while.
void push_floor_chain(sandbox_t& sandbox)
{
  Interface::interface_t& stage = sandbox.stage;
  auto lamp = std::make_shared<int>(0);
  std::shared_ptr<driver::node_t> at = stage.driver()->push(stage.make_wait_time(kFloorChainPause));
  at = at->push(stage.shake(kShakeAmplitude, kShakeSeconds));
  at = at->push(stage.light(lamp, lamp_over(sandbox.unit(2)), kLightFade, kLightFade));
  at = at->push(stage.make_wait_time(kLightSeconds));
  at = at->push(stage.callback(std::move(lamp)));
  at = at->push(stage.make_wait_time(kLightFade));
  at->push(stage.callback_function([&sandbox] { push_floor_chain(sandbox); }));
}

}  // namespace

void play_sandbox_chains(sandbox_t& sandbox) { push_floor_chain(sandbox); }

}  // namespace tobiro::sandbox
