/*
 * Builds the facade over one stage: command_chains_t is the first base, so impl is ready before
 * the other parts bind to it.
 */
#include "battle/stage/stage_interface.h"

namespace tobiro::Interface {

interface_t::interface_t(core::core_t& core_, core::has_3d_t* layer_, core::scenario_bridge_t* events)
    : command_chains_t(core_, layer_, events),
      figure_commands_t(*impl, *this),
      animation_commands_t(*impl),
      bond_commands_t(*impl, *this),
      move_commands_t(*impl, *this),
      camera_commands_t(*impl),
      hud_bridge_t(*impl, *this),
      actor_queries_t(*impl),
      stage_cues_t(*impl)
{
  impl->facade = this;
}

}  // namespace tobiro::Interface
