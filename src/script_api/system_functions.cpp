/*
 * Gives Lua scripts their system commands as C functions, which the table near the end pairs with
 * the names scripts call. Each binding first hands its name and expected argument kinds to
 * CheckArguments, then reads arguments by position from 1 and returns how many results it pushed.
 * The bindings hold no state of their own: they read and change window, settings, flag and script
 * process state kept elsewhere. Quitting, the settings dialog and the screen mode go out as window
 * messages, so the binding itself only makes the request.
 */
#include "script_api/system_functions.h"

#include <tolua++.h>

#include <algorithm>
#include <string>

#include "foundation/log.h"
#include "foundation/registry.h"
#include "foundation/utf_text.h"
#include "platform/clock.h"
#include "platform/posted_messages.h"
#include "platform/version_resource.h"
#include "platform/window_messages.h"
#include "script/scenario_input.h"
#include "script/script_engine.h"
#include "script/script_host.h"
#include "script/script_services.h"
#include "script/script_variable_setup.h"
#include "script/system_flags.h"
#include "script_api/api_args.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/process.h"
#include "shell/settings.h"

namespace {

using enum ArgKind;

// The settings key the scripts' values live under.
constexpr const char16_t* kScriptSettingsKey = u"main";
constexpr uint32_t kCodePageUtf8 = 65001;

int PushInteger(lua_State* L, int32_t value)
{
  tolua_pushnumber(L, value);
  return 1;
}

// Looked up by name on each call, so no pointer is kept here after the process ends. Callers test
// for null. The cast is not checked: whatever is found as "Script" has to be a CScriptProcess.
CScriptProcess* ScenarioProcess() { return static_cast<CScriptProcess*>(CProcess::Find("Script")); }

const RECT& VisualRect() { return main_window::game_area.rect; }

int ClientWidth(lua_State* L)
{
  CheckArguments(L, "_ClientWidth", {});
  return PushInteger(L, main_window::screen_width);
}

int ClientHeight(lua_State* L)
{
  CheckArguments(L, "_ClientHeight", {});
  return PushInteger(L, main_window::screen_height);
}

int ClientWidthBase(lua_State* L)
{
  // The base size is a fixed 1280 by 720 and does not follow screen_width and screen_height as
  // _ClientWidth and _ClientHeight do.
  CheckArguments(L, "_ClientWidthBase", {});
  return PushInteger(L, 1280);
}

int ClientHeightBase(lua_State* L)
{
  CheckArguments(L, "_ClientHeightBase", {});
  return PushInteger(L, 720);
}

int VisualWidth(lua_State* L)
{
  CheckArguments(L, "_VisualWidth", {});
  // The right and bottom edges of a RECT lie one past the area, so the plain difference is the
  // size: left 100 and right 1380 give 1280.
  return PushInteger(L, VisualRect().right - VisualRect().left);
}

int VisualHeight(lua_State* L)
{
  CheckArguments(L, "_VisualHeight", {});
  return PushInteger(L, VisualRect().bottom - VisualRect().top);
}

int GetVersion(lua_State* L)
{
  CheckArguments(L, "_GetVersion", {});
  const version_record* v = GetProgramVersion();
  // Without a version record the answer is 256, the same number as VersionNumber(1, 0, 0).
  return PushInteger(L, v ? VersionNumber(v->major, v->minor, v->revision) : 256);
}

// The program has no login: no parameter has a value.
int GetLoginParam(lua_State* L)
{
  CheckArguments(L, "_GetLoginParam", {String});
  tolua_pushstring(L, "");
  return 1;
}

int IsEffectSkip(lua_State* L)
{
  CheckArguments(L, "_IsEffectSkip", {});
  // Two causes give true: messages are being skipped right now, or the player has effects switched
  // off.
  return PushBoolean(L, GetSystemFlag(MsgSkipFlag) || !GetSystemFlag(AdvEffectEnable));
}

int IsHSceneSkip(lua_State* L)
{
  CheckArguments(L, "_IsHSceneSkip", {});
  return PushBoolean(L, settings::HSceneSkip != 0);
}

int IsFullScreen(lua_State* L)
{
  CheckArguments(L, "_IsFullScreen", {});
  return PushBoolean(L, main_window::windowed_state == 0);
}

// An empty name marks the running script's file.
int SetMemory(lua_State* L)
{
  CheckArguments(L, "_SetMemory", {String});
  std::u16string name = ArgWide(L, 1);
  if (name.empty()) {
    // With no running script there is no name to mark, and the call ends without touching the
    // gallery.
    const std::u16string* running = GetScriptFrameName(0);
    if (!running) return 0;
    name = *running;
  }
  scenario_gallery()->mark_seen(name.c_str());
  return 0;
}

int InitVar(lua_State* L)
{
  CheckArguments(L, "_InitVar", {Boolean});
  InitScriptVariables(ArgBoolean(L, 1), false);
  return 0;
}

// Closing the window asks the player through the system menu; the private
// quit message ends the game at once.
int QuitGame(lua_State* L)
{
  CheckArguments(L, "_QuitGame", {Boolean});
  if (ArgBoolean(L, 1))
    post_window_message(WM_CLOSE, 0, 0);
  else
    post_window_message(WM_QUIT_GAME, 0, 0);
  return 0;
}

int FromStartScript(lua_State* L)
{
  CheckArguments(L, "_FromStartScript", {});
  // Only leaves a request in the scenario's input state; the restart is not carried out here and
  // the binding returns to the script as usual.
  ScenarioInput().restart_request = 1;
  return 0;
}

int OpenConfig(lua_State* L)
{
  CheckArguments(L, "_OpenConfig", {});
  // Sent as the menu command, so the dialog opens by the same route as a choice from the menu.
  post_window_message(WM_COMMAND, IDM_CONFIG, 0);
  return 0;
}

int ChangeScreen(lua_State* L)
{
  CheckArguments(L, "_ChangeScreen", {});
  post_window_message(WM_COMMAND, IDM_TOGGLE_SCREEN, 0);
  return 0;
}

int SetCancelLabel(lua_State* L)
{
  CheckArguments(L, "_SetCancelLabel", {String});
  CScriptProcess* process = ScenarioProcess();
  if (!process) return 0;
  process->cancelLabel = ArgString(L, 1);
  // An empty label also drops a cancel input already noted, so _IsCancelInput does not report one
  // left from the earlier label. A new label that is not empty leaves cancelInput as it was.
  if (process->cancelLabel.empty()) process->cancelInput = 0;
  return 0;
}

int GetCancelLabel(lua_State* L)
{
  CheckArguments(L, "_GetCancelLabel", {});
  const CScriptProcess* process = ScenarioProcess();
  // No process and no label both give nil. An empty string would count as true in a Lua condition,
  // so nil lets scripts test the result directly.
  if (!process || process->cancelLabel.empty())
    lua_pushnil(L);
  else
    tolua_pushstring(L, process->cancelLabel.c_str());
  return 1;
}

int IsCancelInput(lua_State* L)
{
  CheckArguments(L, "_IsCancelInput", {});
  const CScriptProcess* process = ScenarioProcess();
  return PushBoolean(L, process && process->cancelInput != 0);
}

int DispDebugMsg(lua_State* L)
{
  CheckArguments(L, "_DispDebugMsg", {String});
  // The arguments are checked before this test, so that check runs with debug messages off too.
  if (!GetSystemFlag(DebugMsgFlag)) return 0;
  const std::string text = ArgString(L, 1);
  WriteLogLineConverted(kCodePageUtf8, text.empty() ? nullptr : text.c_str(), true);
  return 0;
}

int GetRegistry(lua_State* L)
{
  CheckArguments(L, "_getregistry", {String});
  const std::u16string name = ArgWide(L, 1);
  int32_t value = 0;
  DWORD size = 0;
  // Counts only when the read succeeds and yields exactly four bytes. Otherwise value is set back
  // to 0, as the read may have touched it; a script thus cannot tell a missing value from a stored
  // 0.
  if (!ReadRegistryValue(kScriptSettingsKey, name.c_str(), &value, sizeof value, &size) || size != sizeof value)
    value = 0;
  return PushInteger(L, value);
}

int SetRegistry(lua_State* L)
{
  CheckArguments(L, "_setregistry", {String, Number});
  const std::u16string name = ArgWide(L, 1);
  // The cast keeps the bits of a negative number: -1 is written as 0xFFFFFFFF, and _getregistry
  // reads it back as -1.
  WriteRegistryDword(static_cast<DWORD>(ArgInteger(L, 2)), kScriptSettingsKey, name.c_str());
  return 0;
}

int GetTimer(lua_State* L)
{
  CheckArguments(L, "GetTimer", {});
  // Pushed directly, since PushInteger would narrow the time to a 32-bit integer.
  tolua_pushnumber(L, GetPreciseTime());
  return 1;
}

const ScriptApiFunction kFunctions[] = {
    {"_ClientWidth", ClientWidth},
    {"_ClientHeight", ClientHeight},
    {"_ClientWidthBase", ClientWidthBase},
    {"_ClientHeightBase", ClientHeightBase},
    {"_VisualWidth", VisualWidth},
    {"_VisualHeight", VisualHeight},
    {"_GetVersion", GetVersion},
    {"_GetLoginParam", GetLoginParam},
    {"_IsEffectSkip", IsEffectSkip},
    {"_IsHSceneSkip", IsHSceneSkip},
    {"_IsFullScreen", IsFullScreen},
    {"_SetMemory", SetMemory},
    {"_InitVar", InitVar},
    {"_QuitGame", QuitGame},
    {"_FromStartScript", FromStartScript},
    {"_OpenConfig", OpenConfig},
    {"_ChangeScreen", ChangeScreen},
    {"_SetCancelLabel", SetCancelLabel},
    {"_GetCancelLabel", GetCancelLabel},
    {"_IsCancelInput", IsCancelInput},
    {"_DispDebugMsg", DispDebugMsg},
    {"_getregistry", GetRegistry},
    {"_setregistry", SetRegistry},
    {"GetTimer", GetTimer},
};

}  // namespace

// Version 2.3.4 gives 2 * 256 + 34 = 546. The cap on the lower part keeps it from carrying into
// the major version: minor 30 gives 300, held at 255. Different versions can share a number, as
// 1.2.15 and 1.3.5 both end in 35.
int32_t VersionNumber(uint32_t major, uint32_t minor, uint32_t release)
{
  return static_cast<int32_t>(std::min(major, 255u) * 256 + std::min(minor * 10 + release, 255u));
}

std::span<const ScriptApiFunction> SystemFunctions() { return kFunctions; }
