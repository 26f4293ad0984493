// The rule hooks as the running battle answers them: its difficulty's flags
// and rate, the party's levels, the dungeon, the floor's mode, its time
// stop, its spirit rolls and points, the battle script's defeat query and
// the valets that live on DP. Without a running battle it answers as the
// null hooks do.
#pragma once

#include "battle/logic/rule_hooks.h"

namespace tobiro::battle::logic {

rule_hooks_t& battle_rule_hooks();

}  // namespace tobiro::battle::logic
