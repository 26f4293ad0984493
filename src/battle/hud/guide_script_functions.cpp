#include "battle/hud/guide_script_functions.h"

#include <tolua++.h>

#include "battle/hud/manual_draw.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;

// (show, placement, fade seconds): hides every guide with the fade and,
// when asked, shows a new one.
int SetOperationGuide(lua_State* L)
{
  CheckArguments(L, "_BTL_SetOperationGuide", {Boolean, Number, Number});
  tobiro::Interface::set_operation_guide(ArgBoolean(L, 1), float(ArgNumber(L, 2)), ArgNumber(L, 3));
  return 0;
}

// True while a guide is shown.
int IsOperationGuide(lua_State* L)
{
  CheckArguments(L, "BTL_IsOperationGuide", {});
  lua_pushboolean(L, tobiro::Interface::operation_guide_shown());
  return 1;
}

const ScriptApiFunction kFunctions[] = {
    {"BTL_IsOperationGuide", IsOperationGuide},
    {"_BTL_SetOperationGuide", SetOperationGuide},
};

}  // namespace

void ProvideOperationGuideScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
