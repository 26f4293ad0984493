// The camp's script globals: `_DAT_Camp`, which opens a facility, and
// `BTL_AddInitialStopSp`, whose work belongs to the floors of battles.
#pragma once

namespace tobiro::camp {

void ProvideCampScriptFunctions();

}  // namespace tobiro::camp
