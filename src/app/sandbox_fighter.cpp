// The sandbox's fighter: the first unit drawn as the demo puppet "FIGHTER"
// with its round shadow, turned towards the second unit and attacking it
// again and again, the sword's trail and swish coming from its animation.
#include <memory>

#include "app/stage_sandbox.h"
#include "battle/stage/command_nodes.h"
#include "dungeon/grid.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"
#include "runtime/driver.h"

namespace tobiro::sandbox {

namespace {

constexpr float kShadowSize = 3.0f;
constexpr float kShadowDarkness = 100.0f;
constexpr double kAttackPause = 1.5;

void push_attack_chain(sandbox_t& sandbox)
{
  Interface::interface_t& stage = sandbox.stage;
  std::shared_ptr<driver::node_t> at = stage.driver()->push(stage.make_wait_time(kAttackPause));
  at = at->push(stage.callback_function([&sandbox] {
    const puppet::puppet_t::play_result_t played = sandbox.fighter->play("ATTACK", puppet::face_ex{}, 0.0);
    const double length = played.started && played.timing ? played.timing->end : 0.0;
    sandbox.stage.driver()
        ->push(sandbox.stage.make_wait_time(length))
        ->push(sandbox.stage.callback_function([&sandbox] { push_attack_chain(sandbox); }));
  }));
}

}  // namespace

std::shared_ptr<puppet::puppet_t> make_fighter(sandbox_t& sandbox, const unit_t& unit, const unit_t& target)
{
  auto fighter = std::make_shared<puppet::puppet_t>(&sandbox, puppet::kind_model, u"FIGHTER", 1.0f, 0, false);
  fighter->raw->position = cell_centre(unit.cell_x, unit.cell_y);
  const D3DXVECTOR3 to = cell_centre(target.cell_x, target.cell_y) - fighter->raw->position;
  if (fighter->raw->holder) {
    fighter->raw->holder->facing = vector_yaw({to.x, to.y, to.z});
    fighter->raw->holder->snap_facing();
  }
  fighter->raw->set_shadow(D3DXVECTOR3(0.0f, 0.0f, 0.0f), kShadowSize, kShadowDarkness);
  fighter->raw->set_accessory(0, u"SWORD");
  return fighter;
}

void play_fighter_chain(sandbox_t& sandbox)
{
  if (sandbox.fighter) push_attack_chain(sandbox);
}

}  // namespace tobiro::sandbox
