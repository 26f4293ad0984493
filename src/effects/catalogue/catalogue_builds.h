#pragma once
// The catalogue calls of the spawner's recipes that the written classes and
// spawn routines of this folder answer: the rising hits, the explosions and
// the battle numbers.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// True when the call names one of them; `result` then holds what was built.
// A call of the right name but the wrong arguments is logged and answers
// false, so that the caller shows its stand-in.
bool build_catalogue_class(const catalogue_call& call, catalogue_result& result);

}  // namespace tobiro::effects
