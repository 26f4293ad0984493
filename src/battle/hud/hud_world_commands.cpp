// The HUD commands that hand objects to the stage's actors: the world
// token and single attachments.
#include <utility>

#include "battle/hud/hud_commands.h"
#include "battle/hud/invert_hook.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"

namespace tobiro::Interface::hud_command {
namespace {

// Inverts the field's colours while it lives; the actors that take it
// along invert and hold still with it.
struct world_token_t {
  std::shared_ptr<void> inverted_field;
};

std::shared_ptr<const void> take_world_token(implement_t& stage)
{
  if (std::shared_ptr<const void> live = stage.take_along_object.lock()) return live;
  auto token = std::make_shared<world_token_t>();
  if (stage.layer) token->inverted_field = cockpit_invert_hook(*stage.layer);
  stage.take_along_object = token;
  return token;
}

}  // namespace

command_t the_world(interface_t& stage, std::function<void(std::shared_ptr<const void>)> hand_over)
{
  implement_t* impl = stage.impl;
  return stage.callback_function([impl, hand_over = std::move(hand_over)] {
    std::shared_ptr<const void> token = take_world_token(*impl);
    for (const auto& [unit, actor] : impl->actors)
      if (actor && actor->effect_flag != 0) actor->take_along(token, true);
    if (hand_over) hand_over(std::move(token));
  });
}

command_t the_world_of(interface_t& stage, battle::system_t* battle)
{
  return the_world(stage, [battle](std::shared_ptr<const void> token) {
    if (battle && battle->conditions().stw) battle->conditions().stw_token = std::move(token);
  });
}

command_t attach_object(interface_t& stage, std::int32_t unit, std::shared_ptr<const void> object)
{
  implement_t* impl = stage.impl;
  return stage.callback_function([impl, unit, object = std::move(object)] {
    if (!object) return;
    const std::shared_ptr<actor_t> actor = impl->find_actor(unit);
    if (actor && actor->effect_flag != 0) actor->take_along(object, false);
  });
}

}  // namespace tobiro::Interface::hud_command
