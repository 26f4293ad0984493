// The actors' keyed effects as the stage plays them: each key is a looped
// motion of the actor's figure, kept while the key is on.
#pragma once

#include "battle/hud/hud_commands.h"

namespace tobiro::Interface {

keyed_effects_t& actor_keyed_effects();

}  // namespace tobiro::Interface
