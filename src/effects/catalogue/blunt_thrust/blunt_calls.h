#pragma once
// The blunt hits reached by the names the spawner's recipes call them by:
// ground shocks, uppercuts, thrust skills, hit thrusts, ice needles, the
// stone blast, poison bubbles, the impact bursts, the flaring blow, the ring
// pillars, the shear and concentrated hits and the thunder thrust.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// Builds the call when it names one of them; false (nothing built) for any
// other name.
bool build_blunt_call(const catalogue_call& call, catalogue_result& out);

}  // namespace tobiro::effects
