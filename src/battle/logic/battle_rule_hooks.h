// The rule hooks as a battle answers them: its difficulty's flags and
// rate, the party's levels, the dungeon, the floor's mode, its time stop,
// its spirit rolls and points, the battle script's defeat query and the
// valets that live on DP. Without a battle they answer as the null hooks
// do.
#pragma once

#include <memory>

#include "battle/logic/rule_hooks.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::logic {

// The running battle's answers; the game installs these.
rule_hooks_t& battle_rule_hooks();
// The same answers from one battle that does not run, such as a tool's.
std::unique_ptr<rule_hooks_t> battle_rule_hooks_of(system_t& system);

}  // namespace tobiro::battle::logic
