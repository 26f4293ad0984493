// The camp's script global `_DAT_Camp`, which opens a facility. The other
// camp global of the battle's floors, `BTL_AddInitialStopSp`, comes from
// the battle.
#pragma once

namespace tobiro::camp {

void ProvideCampScriptFunctions();

}  // namespace tobiro::camp
