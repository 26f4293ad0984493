/*
 * Gives Lua scripts the name of the selected item, short or long, and the name of what an owner
 * wears, each pushed as one UTF-8 string.
 */
#include "game_data/store/item_name_script_functions.h"

#include <tolua++.h>

#include "game_data/store/item_names.h"
#include "game_data/store/item_selection.h"
#include "game_data/text_conversions.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro::data;

int PushSelectedName(lua_State* L, const char* function, item_name_style_t style)
{
  CheckArguments(L, function, {});
  // The style is a copy, so the shared style constants keep their own icon and level settings.
  style.icon = true;
  style.level = true;
  const item_t* item = selected_item();
  // Without a selection the script gets an empty string, not nil.
  const std::string name = item != nullptr ? shared_wstring_utf8(display_name(*item, style)) : std::string();
  tolua_pushstring(L, name.c_str());
  return 1;
}

int GetSelectItemShortName(lua_State* L)
{
  return PushSelectedName(L, "_DAT_GetSelectItemShortName", short_name_style);
}

int GetSelectItemLongName(lua_State* L) { return PushSelectedName(L, "_DAT_GetSelectItemLongName", long_name_style); }

int GetEquipName(lua_State* L)
{
  CheckArguments(L, "_DAT_GetEquipName", {Number, Number, Boolean, Boolean});
  // Arguments in order: owner, record type, short form, effect words. Nothing worn of that type
  // gives an empty string.
  const std::string name = equipment_name(ArgInteger(L, 1), ArgInteger(L, 2), ArgBoolean(L, 3), ArgBoolean(L, 4));
  tolua_pushstring(L, name.c_str());
  return 1;
}

constexpr ScriptApiFunction kFunctions[] = {
    {"_DAT_GetSelectItemShortName", GetSelectItemShortName},
    {"_DAT_GetSelectItemLongName", GetSelectItemLongName},
    {"_DAT_GetEquipName", GetEquipName},
};

}  // namespace

void ProvideItemNameScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
