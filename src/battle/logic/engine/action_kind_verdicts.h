// The verdicts of the effect kinds whose predicates live with the basic
// actions, each from its action's estimate; the game installs them as the
// kind verdict source.
#pragma once

#include "battle/logic/engine/ai_verdicts.h"

namespace tobiro::battle::logic {

kind_verdict_source_t& action_kind_verdicts();

}  // namespace tobiro::battle::logic
