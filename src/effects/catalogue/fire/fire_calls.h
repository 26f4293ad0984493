#pragma once
// The fire effects reached by the names the spawner's recipes call them by:
// fire shots and balls, fire bursts and ground flames, the special fire,
// burning and moving fires, and the rest of the fire family.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// Builds the call when it names one of them; false (nothing built) for any
// other name.
bool build_fire_call(const catalogue_call& call, catalogue_result& out);

}  // namespace tobiro::effects
