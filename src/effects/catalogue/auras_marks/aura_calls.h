#pragma once
// The spawner's calls that the auras, status marks, magic squares and
// circles, element rows and the resonance of this folder answer.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// True when the call names one of them with the arguments its recipes give;
// `result` then holds what was built. A call of one of their names with
// other arguments is logged and answers false, so that the caller shows
// its stand-in.
bool build_aura_call(const catalogue_call& call, catalogue_result& result);

}  // namespace tobiro::effects
