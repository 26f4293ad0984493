/*
 * Reports the cockpit's darkening to the stage's light query: whether it is on, its light slot and
 * the base ambient. A stage without a cockpit gets a default state; one shared stateless object
 * answers.
 */
#include "battle/hud/cockpit_light.h"

#include "battle/hud/cockpit.h"
#include "battle/stage/actor_light.h"
#include "battle/stage/stage_interface.h"

namespace tobiro::Interface {
namespace {

class cockpit_dark_light_t final : public stage_light_query_t {
 public:
  stage_light_state_t query(const implement_t& stage) override
  {
    if (!stage.cockpit_ptr) return {};
    const cockpit_t::dark_light_t dark = stage.cockpit_ptr->dark_light();
    return {dark.active, dark.light_slot, dark.base_ambient};
  }
};

}  // namespace

stage_light_query_t& cockpit_dark_light()
{
  static cockpit_dark_light_t light;
  return light;
}

}  // namespace tobiro::Interface
