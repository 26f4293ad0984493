#pragma once
// The lightning and energy effects reached by the names the spawner's
// recipes call them by: the black hole and glow spheres, the lightning
// pillar, the thunder strikes, the rail gun, the thunder beam and planet
// spark, the dark magic and fatal hit, the gathering bursts, the frying
// pan, byako bolts and orange hit grid, the arc sparks, the red charge burst
// and the galaxy ball and energy spheres.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// Builds the call when it names one of them; false (nothing built) for any
// other name. A call of the right name without the position or request it
// starts with is logged and answers false, so that the caller shows its stand-in.
bool build_lightning_call(const catalogue_call& call, catalogue_result& out);

}  // namespace tobiro::effects
