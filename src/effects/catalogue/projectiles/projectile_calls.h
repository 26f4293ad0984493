#pragma once
// The projectiles and beams reached by the names the spawner's recipes call
// them by: arrows and the straight thrust, thrown projectiles, drain beams
// and rising motes, flying spears and talisman attacks.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// Builds the call when it names one of them; false (nothing built) for any
// other name.
bool build_projectile_call(const catalogue_call& call, catalogue_result& out);

}  // namespace tobiro::effects
