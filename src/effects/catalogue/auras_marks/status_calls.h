#pragma once
// The spawner's calls that the poison clouds, the whirlwind, the failed
// item, blindness and downers, the cure rain, good fortune, the cross
// burst and the curse rain of this folder answer.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// True when the call names one of them; `result` then holds what was built
// (nothing is handed back). A call of one of their names without the point
// or request it starts with is logged and answers false, so that the
// caller shows its stand-in.
bool build_status_call(const catalogue_call& call, catalogue_result& result);

}  // namespace tobiro::effects
