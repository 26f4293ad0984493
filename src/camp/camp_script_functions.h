// The camp's script globals: `_DAT_Camp`, which opens a facility, and the
// camp globals whose work belongs to the battle and answers nothing yet.
#pragma once

namespace tobiro::camp {

void ProvideCampScriptFunctions();

}  // namespace tobiro::camp
