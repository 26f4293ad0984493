/*
 * Stopping the world appends the HUD's world command, built from this stage and its system.
 */
#include "battle/hud/battle_stage.h"

#include "battle/hud/hud_commands.h"
#include "battle/stage/command_nodes.h"

namespace tobiro::battle {

void battle_stage_t::stop_the_world() { append(Interface::hud_command::the_world_of(stage, system())); }

}  // namespace tobiro::battle
