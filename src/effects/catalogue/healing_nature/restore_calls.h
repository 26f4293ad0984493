#pragma once
// The spawner's calls that the healing spirals and fields, the point cure,
// the laser, the last curse, the summon and note marks, the petal and leaf
// showers, the thrust cone and the yin-yang of this folder answer.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// True when the call names one of them; `result` then holds what was built.
bool build_restore_call(const catalogue_call& call, catalogue_result& result);

}  // namespace tobiro::effects
