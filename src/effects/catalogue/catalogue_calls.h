#pragma once
// The catalogue classes and routines built here, reached by the names the
// spawner's recipes call them by.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// Builds the call when its name is one of these classes or routines and its
// arguments have the shape the recipes give it; false (nothing built)
// otherwise.
bool build_catalogue_call(const catalogue_call& call, catalogue_result& out);

}  // namespace tobiro::effects
