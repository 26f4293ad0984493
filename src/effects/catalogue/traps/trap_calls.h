#pragma once
// The trap and field-marker effects reached by the names the spawner's
// recipes call them by: the floor markers, the set trap and its spring, the
// ground fire, spark fountain and bubble, the square trap and flower light,
// the small coloured hits, the spider web and circle sigils, the trap aura,
// talisman seals and capture ring.
#include "effects/effect_catalogue.h"

namespace tobiro::effects {

// Builds the call when it names one of them; false (nothing built) for any
// other name. A call of the right name without the position or request it
// starts with is logged and answers false, so that the caller shows its
// stand-in.
bool build_trap_call(const catalogue_call& call, catalogue_result& out);

}  // namespace tobiro::effects
