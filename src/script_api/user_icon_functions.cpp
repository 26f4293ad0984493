/*
 * Lets Lua scripts load, release and query the one global user icon sheet. Loading and releasing
 * go through D3DFont, while the two queries copy from the shared sheet under the font lock. Boxed
 * results are owned by Lua, so each must be allocated to suit its type's collector: malloc for
 * BOOL, new for USERICONINF.
 */
#include "script_api/user_icon_functions.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include <tolua++.h>

#include "backends/d3d_font.h"
#include "backends/d3d_font_icons.h"
#include "backends/d3d_texture.h"
#include "foundation/resource_paths.h"
#include "foundation/text_work.h"
#include "script/script_paths.h"
#include "script_api/api_args.h"
#include "script_api/user_types.h"

namespace {

using enum ArgKind;

// A new BOOL box owned by Lua; the default collector frees it.
void push_bool_box(lua_State* L, int32_t value)
{
  auto* box = static_cast<int32_t*>(std::malloc(sizeof(int32_t)));
  if (box == nullptr) {
    lua_pushnil(L);
    return;
  }
  *box = value;
  tolua_pushusertype_and_takeownership(L, box, "BOOL");
}

int LoadUserIconBinding(lua_State* L)
{
  CheckArguments(L, "_LoadUserIcon", {String, Number, Number, Number});
  const std::string path = ArgString(L, 1);
  // An empty path releases the current sheet and answers with a box holding 0, the same answer as
  // a failed load.
  if (path.empty()) {
    D3DFont::ReleaseUserIcon();
    push_bool_box(L, 0);
    return 1;
  }
  const std::u16string wide = utf8_to_wide_work(path.c_str());
  // Only a relative path is turned into a resource path; any other is used as given.
  const std::u16string resolved =
      IsRelativePath(path) ? std::u16string(make_resource_path(resource_path_kinds, 17, wide.c_str())) : wide;
  const bool loaded = D3DFont::LoadUserIcon(resolved.c_str(), ArgInteger(L, 2), ArgInteger(L, 3), ArgInteger(L, 4));
  push_bool_box(L, loaded ? 1 : 0);
  return 1;
}

int ReleaseUserIconBinding(lua_State* L)
{
  CheckArguments(L, "_ReleaseUserIcon", {});
  D3DFont::ReleaseUserIcon();
  return 0;
}

int GetUserIconPathBinding(lua_State* L)
{
  CheckArguments(L, "_GetUserIconPath", {});
  std::u16string path;
  {
    // Held while the texture is tested and its path copied, so both belong to the same sheet. The
    // conversion and the Lua push work on the copy after the lock is released.
    std::lock_guard guard(d3d_font_lock());
    const D3DTexture* texture = font_icons::global().texture;
    if (texture && texture->path) path = *texture->path;
  }
  lua_pushstring(L, path.empty() ? "" : wide_to_utf8_work(path.c_str()));
  return 1;
}

int GetUserIconInfoBinding(lua_State* L)
{
  CheckArguments(L, "_GetUserIconInfo", {});
  // A copy for the script: assigning its fields does not change the sheet. CollectUserIconInfo
  // deletes it, hence new.
  auto* info = new USERICONINF;
  {
    std::lock_guard guard(d3d_font_lock());
    const D3DFont_UserIcon& sheet = font_icons::global();
    info->div_x = sheet.columns;
    info->div_y = sheet.rows;
    info->size = sheet.cell_size;
  }
  tolua_pushusertype_and_takeownership(L, info, "USERICONINF");
  return 1;
}

const ScriptApiFunction kFunctions[] = {
    {"_LoadUserIcon", LoadUserIconBinding},
    {"_ReleaseUserIcon", ReleaseUserIconBinding},
    {"_GetUserIconPath", GetUserIconPathBinding},
    {"_GetUserIconInfo", GetUserIconInfoBinding},
};

}  // namespace

std::span<const ScriptApiFunction> UserIconFunctions() { return kFunctions; }
