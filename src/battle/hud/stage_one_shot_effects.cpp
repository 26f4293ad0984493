/*
 * Passes a follow-up effect on to the free function for the stage and returns the node it gives.
 */
#include "battle/hud/stage_one_shot_effects.h"

#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"

namespace tobiro::Interface {

std::shared_ptr<driver::node_t> stage_one_shot_effects_t::play_singly(interface_t& stage, std::int32_t effect,
                                                                      const h_rect_t<int>& source, std::int32_t target,
                                                                      const h_rect_t<int>& place)
{
  // Without the qualifier the name would find this member itself.
  return Interface::play_singly(stage, effect, source, target, place);
}

}  // namespace tobiro::Interface
