/*
 * Turns a script's frame name into a resource path and hands it to CMenu as the default frame
 * images; a refused name is logged and changes nothing.
 */
#include "script_api/menu_frame_function.h"

#include <tolua++.h>

#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "menu_toolkit/popup_menu.h"
#include "script_api/api_args.h"

std::u16string MenuFramePath(const std::u16string& name)
{
  // An empty path is the sign of refusal: the binding tests just for that before it calls CMenu.
  if (name.empty() || !stays_below(name)) return {};
  return make_resource_path(resource_path_kinds, 17, name.c_str());
}

namespace {

int SetMenuDefaultFrameBinding(lua_State* L)
{
  CheckArguments(L, "_SetMenuDefaultFrame", {ArgKind::String});
  const std::u16string path = MenuFramePath(ArgWide(L, 1));
  if (path.empty()) {
    debug_log("error: _SetMenuDefaultFrame: refused name. %s", ArgString(L, 1).c_str());
    return 0;
  }
  CMenu::SetDefaultFrameImages(path.c_str());
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"_SetMenuDefaultFrame", SetMenuDefaultFrameBinding},
};

}  // namespace

std::span<const ScriptApiFunction> MenuFrameFunctions() { return kFunctions; }
