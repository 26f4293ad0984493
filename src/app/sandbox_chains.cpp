// The sandbox's scripted chains. Each is pushed as a new chain of the
// stage's second driver and pushes itself again at its end, so the sandbox
// keeps playing it.
#include <functional>
#include <memory>

#include "app/stage_sandbox.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/commands.h"
#include "battle/stage/movement.h"
#include "battle/stage/stage_actor.h"
#include "puppet/puppet.h"
#include "runtime/driver.h"

namespace tobiro::sandbox {

namespace {

constexpr double kFloorChainPause = 1.0;
constexpr float kShakeAmplitude = 0.6f;
constexpr double kShakeSeconds = 0.8;
constexpr double kLightSeconds = 2.0;
constexpr double kLightFade = 0.5;
constexpr float kLightHeight = 4.0f;

constexpr std::int32_t kRunner = 3;
constexpr int kRunCells = 3;
constexpr double kSecondsPerCell = 0.2;
constexpr std::int32_t kDamageMotion = 6;
constexpr double kDamageSeconds = 0.6;
constexpr double kHiddenSeconds = 0.8;
constexpr double kRunPause = 0.5;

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

std::shared_ptr<driver::node_t> on_runner(sandbox_t& sandbox, std::function<void(Interface::actor_t&)> act)
{
  return std::make_shared<Interface::actor_callback_t>(sandbox.stage.impl, kRunner, std::move(act));
}

// The third unit runs three cells west (or back east), takes a blow, fades
// out and shows again, with the camera following it.
void push_run_chain(sandbox_t& sandbox, bool outward)
{
  Interface::interface_t& stage = sandbox.stage;
  const unit_t& runner = sandbox.unit(kRunner);
  const horizontal_t<int> to{runner.cell_x - (outward ? kRunCells : 0), runner.cell_y};
  std::shared_ptr<driver::node_t> at = stage.driver()->push(stage.make_wait_time(kRunPause));
  at = at->push(stage.regard(kRunner));
  at = at->push(std::make_shared<Interface::run_t>(stage.impl, kRunner, to, kSecondsPerCell));
  at = at->push(on_runner(sandbox, [](Interface::actor_t& actor) {
    const Interface::motion_entry_t& damage = Interface::motion_name_table(kDamageMotion);
    actor.animation_keep.clear();
    if (actor.puppet) actor.puppet->play(damage.name, damage.face, 0.0);
  }));
  at = at->push(stage.make_wait_time(kDamageSeconds));
  at = at->push(on_runner(sandbox, [](Interface::actor_t& actor) { actor.show(false, false); }));
  at = at->push(stage.make_wait_time(kHiddenSeconds));
  at = at->push(on_runner(sandbox, [](Interface::actor_t& actor) { actor.show(true, false); }));
  at->push(stage.callback_function([&sandbox, outward] { push_run_chain(sandbox, !outward); }));
}

}  // namespace

void play_sandbox_chains(sandbox_t& sandbox)
{
  push_floor_chain(sandbox);
  push_run_chain(sandbox, true);
  play_fighter_chain(sandbox);
}

}  // namespace tobiro::sandbox
