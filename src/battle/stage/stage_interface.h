// The battle stage's facade: the commands that battle code links into the
// stage's chains, made by the parts of the facade.
#pragma once

#include "battle/stage/actor_queries.h"
#include "battle/stage/animation_commands.h"
#include "battle/stage/bond_commands.h"
#include "battle/stage/camera_commands.h"
#include "battle/stage/command_chains.h"
#include "battle/stage/figure_commands.h"
#include "battle/stage/hud_bridge.h"
#include "battle/stage/move_commands.h"
#include "battle/stage/stage_cues.h"
#include "battle/stage/stage_implement.h"

namespace tobiro::Interface {

// The facade through which battle code makes the stage's commands: the
// command chains that tie them, and one part for each kind of command.
// Nothing it makes acts before a driver starts it.
class interface_t : public command_chains_t,
                    public figure_commands_t,
                    public animation_commands_t,
                    public bond_commands_t,
                    public move_commands_t,
                    public camera_commands_t,
                    public hud_bridge_t,
                    public actor_queries_t,
                    public stage_cues_t {
 public:
  interface_t(core::core_t& core, core::has_3d_t* layer, core::scenario_bridge_t* events);

  // The stage itself; each part keeps its own pointer to the same stage.
  using command_chains_t::impl;
};

}  // namespace tobiro::Interface
