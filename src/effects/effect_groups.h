#pragma once
// Ending one group of effects while the others go on.
#include <cstdint>

namespace tobiro::effects {

// Deletes the effects of the group that nothing else owns, and the
// billboards of the group: what a mode that goes leaves behind, such as the
// motes a marker emitted, which would otherwise live out their lifetimes
// over the next mode's picture.
void clear_effect_group(int32_t group);

}  // namespace tobiro::effects
