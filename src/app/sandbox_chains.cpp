// The sandbox's scripted chains. Each is pushed as a new chain of the
// stage's second driver and pushes itself again at its end, so the sandbox
// keeps playing it.
#include <functional>
#include <memory>

#include "app/stage_sandbox.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/effect_paths.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/screen_flash.h"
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

constexpr std::int32_t kThrower = 4;
constexpr std::int32_t kTarget = 5;
constexpr h_rect_t<int> kThrowerArea{2, 1, 3, 2};
constexpr h_rect_t<int> kTargetArea{7, 1, 8, 2};
constexpr std::int32_t kThrowerActor = 1;
constexpr std::int32_t kTargetForm = 7;
constexpr std::int32_t kTargetChangedForm = 8;
constexpr std::int32_t kThrownBall = 10;
constexpr std::int32_t kEastward = 2;
constexpr std::int32_t kTaunt = 33;
constexpr std::int32_t kAnswer = 3;
constexpr std::int32_t kHurt = 5;
constexpr double kLoss = 12.0;

std::shared_ptr<Interface::unit_actor_init_t> init_at(std::int32_t unit, std::int32_t actor, h_rect_t<int> area)
{
  auto init = std::make_shared<Interface::unit_actor_init_t>();
  init->unit = unit;
  init->actor_id = actor;
  init->cell = {area.left, area.top};
  return init;
}

// A unit taunts another, which answers; it throws a ball at it, the screen
// flashes, the target pops its loss, changes form and fades out dead; then
// both come back and it starts again.
void push_throw_chain(sandbox_t& sandbox)
{
  Interface::interface_t& stage = sandbox.stage;
  const float_pair target_cell{float(kTargetArea.left) + 0.5f, float(kTargetArea.top) + 0.5f};
  std::shared_ptr<driver::node_t> at = stage.driver()->push(stage.preload({kTargetForm, kTargetChangedForm}));
  at = at->push(stage.add_actor(init_at(kThrower, kThrowerActor, kThrowerArea)));
  at = at->push(stage.add_actor(init_at(kTarget, kTargetForm, kTargetArea)));
  at = at->push(stage.make_wait_time(1.0));
  at = at->push(stage.speak(kThrower, kTaunt, {{kTaunt, {kTarget, kAnswer}}}));
  at = at->push(stage.make_wait_time(1.5));
  at =
      at->push(Interface::spawn_effect(stage, kThrownBall, {kThrowerArea}, kEastward, {&target_cell}, {}, {}, nullptr));
  at = at->push(stage.make_wait_time(0.45));
  at = at->push(stage.callback_function(
      [&sandbox] { Interface::playScreenFlash(sandbox, Interface::ScreenFlashSpeed::quick, 0.3); }));
  at = at->push(Interface::pop_number(stage, kTarget, kTargetArea, kLoss, true));
  at = at->push(stage.speak(kTarget, kHurt, {}));
  at = at->push(stage.make_wait_time(1.0));
  at = at->push(stage.change_form(kTarget, kTargetChangedForm, 1.0f, 1.0f, 0));
  at = at->push(stage.make_wait_time(1.5));
  at = at->push(stage.dead(kTarget, false));
  at = at->push(stage.erase_actor(kThrower));
  at = at->push(stage.make_wait_time(1.0));
  at->push(stage.callback_function([&sandbox] { push_throw_chain(sandbox); }));
}

}  // namespace

void play_sandbox_chains(sandbox_t& sandbox)
{
  push_throw_chain(sandbox);
  push_floor_chain(sandbox);
  push_run_chain(sandbox, true);
  play_fighter_chain(sandbox);
  play_attack_chain(sandbox);
}

}  // namespace tobiro::sandbox
