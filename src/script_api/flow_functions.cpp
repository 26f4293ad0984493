/*
 * Turns script calls for flow control into calls on the scene and the script engine. Each binding
 * checks its argument kinds, reads the values from the Lua stack by 1-based position, calls one
 * command and returns how many results it pushed. Nothing is kept here between calls; links,
 * choices and save points belong to the functions called. FlowFunctions hands the name table to
 * the package.
 */
#include "script_api/flow_functions.h"

#include <array>
#include <string>

#include <tolua++.h>

#include "backends/d3d_texture.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "script/scene/flow_commands.h"
#include "script/scene/links.h"
#include "script/scene/save_points.h"
#include "script/scene/scene_objects.h"
#include "script/scene/select_menu.h"
#include "script/script_engine.h"
#include "script/script_paths.h"
#include "script_api/api_args.h"

namespace {

using enum ArgKind;

// These counts must agree with the kind lists given to CheckArguments: _select lists 3 + 16 kinds,
// _branch 1 + 16 and _setlink 2 + 5. Changing a count means changing its list too.
constexpr int kSelectTexts = 16;
constexpr int kBranchLabels = 16;
constexpr int kLinkAnimations = 5;

// Without a current engine the test stops early, so no path is resolved and the script gets false.
int IncludeBinding(lua_State* L)
{
  CheckArguments(L, "_include", {String});
  const bool loaded = CurrentScriptEngine() && LoadScript(ScriptResourcePath(ArgWide(L, 1)));
  tolua_pushboolean(L, loaded ? 1 : 0);
  return 1;
}

int SkipBinding(lua_State* L)
{
  CheckArguments(L, "_skip", {Number});
  SkipSceneTime(ArgNumber(L, 1));
  return 0;
}

// The script passes the number before the flag, but WaitCommand takes the flag first. Its result
// goes back to the script, unlike _strict_wait, which returns nothing.
int WaitBinding(lua_State* L)
{
  CheckArguments(L, "_wait", {String, Number, Boolean});
  tolua_pushnumber(L, WaitCommand(ArgWide(L, 1), ArgBoolean(L, 3), ArgNumber(L, 2)));
  return 1;
}

int StrictWaitBinding(lua_State* L)
{
  CheckArguments(L, "_strict_wait", {Number, Boolean});
  StrictWaitCommand(ArgNumber(L, 1), ArgBoolean(L, 2));
  return 0;
}

int HasLinkBinding(lua_State* L)
{
  CheckArguments(L, "_haslink", {String});
  tolua_pushboolean(L, HasLink(ArgWide(L, 1)) ? 1 : 0);
  return 1;
}

int ClearLinkBinding(lua_State* L)
{
  CheckArguments(L, "_clearlink", {});
  ClearLinks();
  return 0;
}

// The animation names are arguments 3 to 7, after the link's text and number.
int SetLinkBinding(lua_State* L)
{
  CheckArguments(L, "_setlink", {String, Number, String, String, String, String, String});
  std::array<std::string, kLinkAnimations> animations;
  for (int i = 0; i < kLinkAnimations; ++i) animations[i] = ArgString(L, 3 + i);
  SetLink(ArgWide(L, 1), ArgInteger(L, 2), animations);
  return 0;
}

int StartLinkBinding(lua_State* L)
{
  CheckArguments(L, "_startlink", {Boolean, String, String});
  StartLinks(ArgBoolean(L, 1), ArgWide(L, 2), ArgWide(L, 3));
  return 0;
}

// The texts start at argument 4, so texts[0] is argument 4 and texts[15] is argument 19.
int SelectBinding(lua_State* L)
{
  CheckArguments(L, "_select",
                 {Number, Boolean, Number, String, String, String, String, String, String, String, String, String,
                  String, String, String, String, String, String, String});
  std::array<std::string, kSelectTexts> texts;
  for (int i = 0; i < kSelectTexts; ++i) texts[i] = ArgString(L, 4 + i);
  RunSelect(ArgInteger(L, 1), ArgBoolean(L, 2), ArgInteger(L, 3), texts);
  return 0;
}

int ParamBinding(lua_State* L)
{
  CheckArguments(L, "_param", {String, Number, String});
  AddSelectItem(ArgWide(L, 1), ArgInteger(L, 2), ArgWide(L, 3));
  return 0;
}

// Jumps to the label chosen by a zero-based index. Labels start at argument 2, so index 0 reads
// argument 2 and index 15 reads argument 17. The range check comes first so that no position
// outside the labels is read. A bad index is logged, and both it and an empty label leave the
// script running on without a jump.
int BranchBinding(lua_State* L)
{
  CheckArguments(L, "_branch",
                 {Number, String, String, String, String, String, String, String, String, String, String, String,
                  String, String, String, String, String});
  const int32_t index = ArgInteger(L, 1);
  if (index < 0 || index >= kBranchLabels) {
    debug_log("Branch(%d): error no. (%d)", kBranchLabels, index);
    return 0;
  }
  const std::string label = ArgString(L, index + 2);
  if (!label.empty()) JumpScript(label);
  return 0;
}

int SaveBinding(lua_State* L)
{
  CheckArguments(L, "_save", {String, String, Boolean});
  MarkSavePoint(ArgWide(L, 1), ArgString(L, 2), ArgBoolean(L, 3));
  return 0;
}

// Lua copies the string while pushing it, so the pointer into the save point needs to hold just
// for this call.
int SavedLabelBinding(lua_State* L)
{
  CheckArguments(L, "_saved_label", {});
  tolua_pushstring(L, SavePoints().label.c_str());
  return 1;
}

int AbortSavePointBinding(lua_State* L)
{
  CheckArguments(L, "_abort_save_point", {});
  AbortSavePoint();
  return 0;
}

// An empty file name, or one that starts with '*', passes a null path to ScriptLabelExists; any
// other name is resolved to a resource path first. Without a current engine the answer is false.
int IsExistLabelBinding(lua_State* L)
{
  CheckArguments(L, "_is_exist_label", {String, String});
  const std::string label = ArgString(L, 1);
  const std::u16string file = ArgWide(L, 2);
  bool exists = false;
  if (CurrentScriptEngine()) {
    // The empty test must come first, since front() on an empty string is undefined.
    if (file.empty() || file.front() == u'*') {
      exists = ScriptLabelExists(nullptr, label);
    } else {
      const std::u16string path = ScriptResourcePath(file);
      exists = ScriptLabelExists(&path, label);
    }
  }
  tolua_pushboolean(L, exists ? 1 : 0);
  return 1;
}

// The kind selects where to look: 1 a file, 2 a texture, 3 a layer, 4 a sprite. Any other kind
// answers false. The name is used as given and isn't passed through ScriptResourcePath, unlike in
// _include.
bool ObjectExists(const std::u16string& name, int32_t kind)
{
  switch (kind) {
    case 1:
      return file_exists(name.c_str());
    case 2:
      return D3DTexture::Find(name.c_str(), true, D3DFMT_UNKNOWN) != nullptr;
    case 3:
      return FindLayer(name) != nullptr;
    case 4:
      return FindSprite(name) != nullptr;
    default:
      return false;
  }
}

int IsExistBinding(lua_State* L)
{
  CheckArguments(L, "_is_exist", {String, Number});
  tolua_pushboolean(L, ObjectExists(ArgWide(L, 1), ArgInteger(L, 2)) ? 1 : 0);
  return 1;
}

int RequestSnapshotForSaveBinding(lua_State* L)
{
  CheckArguments(L, "_request_snapshot_for_save", {Boolean});
  RequestSnapshotForSave(ArgBoolean(L, 1));
  return 0;
}

int SnapshotForSaveBinding(lua_State* L)
{
  CheckArguments(L, "_snapshot_for_save", {Boolean});
  SnapshotForSave(ArgBoolean(L, 1));
  return 0;
}

// Each name must also appear in the package's name lists, or providing it is refused.
const ScriptApiFunction kFunctions[] = {
    {"_include", IncludeBinding},
    {"_skip", SkipBinding},
    {"_wait", WaitBinding},
    {"_strict_wait", StrictWaitBinding},
    {"_haslink", HasLinkBinding},
    {"_clearlink", ClearLinkBinding},
    {"_setlink", SetLinkBinding},
    {"_startlink", StartLinkBinding},
    {"_select", SelectBinding},
    {"_param", ParamBinding},
    {"_branch", BranchBinding},
    {"_save", SaveBinding},
    {"_saved_label", SavedLabelBinding},
    {"_abort_save_point", AbortSavePointBinding},
    {"_is_exist_label", IsExistLabelBinding},
    {"_is_exist", IsExistBinding},
    {"_request_snapshot_for_save", RequestSnapshotForSaveBinding},
    {"_snapshot_for_save", SnapshotForSaveBinding},
};

}  // namespace

// The span is a view of the static table, so it stays valid after the call.
std::span<const ScriptApiFunction> FlowFunctions() { return kFunctions; }
