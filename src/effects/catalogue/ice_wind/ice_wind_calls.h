#pragma once
// The wind and ice effects reached by the names the spawner's recipes call
// them by: tornadoes, sonic winds, blizzards, the frost vortex, smoke
// clouds and thrown wind blades.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// Builds the call when it names one of them; false (nothing built) for any
// other name.
bool build_ice_wind_call(const catalogue_call& call, catalogue_result& out);

}  // namespace tobiro::effects
