#pragma once
// The blade hits reached by the names the spawner's recipes call them by:
// slash and knife strikes, whirl hits, cone blasts and the sword skills.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// Builds the call when it names one of them; false (nothing built) for any
// other name. A call of the right name with arguments it does not take is
// logged and answers false, so that the caller shows its stand-in.
bool build_blade_call(const catalogue_call& call, catalogue_result& out);

}  // namespace tobiro::effects
