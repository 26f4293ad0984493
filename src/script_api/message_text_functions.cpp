/*
 * Gives scripts the base text metrics and the length of a message, and lets them change how
 * message text is drawn. The setters write into the shared objects behind GetMessageTextSettings()
 * and GetEnterCursorSwitches(), so a value stays until something sets it again. The getters read
 * the current metrics or settings at each call.
 */
#include "script_api/message_text_functions.h"

#include <tolua++.h>

#include "script/message/message_geometry.h"
#include "script/message/message_layout.h"
#include "script/message/mode_indicator.h"
#include "script_api/api_args.h"

namespace {

using enum ArgKind;

// The style word of the message font until the windows have fonts of their
// own: square-bracket escapes on, angle brackets off.
constexpr std::int32_t kMessageFontStyle = 0;

int GetTextFontSizeBaseBinding(lua_State* L)
{
  CheckArguments(L, "_GetTextFontSizeBase", {});
  // This is the font size of the screen metrics, whereas _GetTextFontSize pushes
  // CurrentTextFontSize().
  tolua_pushnumber(L, CurrentMessageScreenMetrics().font_size);
  return 1;
}

int GetTextHeightBaseBinding(lua_State* L)
{
  CheckArguments(L, "_GetTextHeightBase", {});
  tolua_pushnumber(L, CurrentMessageScreenMetrics().line_height);
  return 1;
}

int SetTextDrawTimeBinding(lua_State* L)
{
  CheckArguments(L, "_SetTextDrawTime", {Number});
  GetMessageTextSettings().draw_time = ArgNumber(L, 1);
  return 0;
}

int SetTextDrawPointBinding(lua_State* L)
{
  CheckArguments(L, "_SetTextDrawPoint", {Number, Number});
  GetMessageTextSettings().SetDrawPoint(ArgNumber(L, 1), ArgNumber(L, 2));
  return 0;
}

int SetTextColumnBinding(lua_State* L)
{
  CheckArguments(L, "_SetTextColumn", {Number});
  GetMessageTextSettings().SetColumn(ArgNumber(L, 1));
  return 0;
}

int GetTextColumnBinding(lua_State* L)
{
  CheckArguments(L, "_GetTextColumn", {});
  tolua_pushnumber(L, GetMessageTextSettings().column);
  return 1;
}

int GetMsgLengthBinding(lua_State* L)
{
  CheckArguments(L, "_GetMsgLength", {String, Boolean});
  // Global words are replaced first, as _Message does, so the length is that of the expanded text
  // and not of the script's source text.
  const std::u16string text = ExpandGlobalWords(ArgWide(L, 1));
  // The boolean selects the second parameter: true passes 2, false passes 1.
  tolua_pushnumber(L, GetMessageLength(text, ArgBoolean(L, 2) ? 2 : 1, kMessageFontStyle));
  return 1;
}

int SetEnterCursorBinding(lua_State* L)
{
  CheckArguments(L, "_SetEnterCursor", {Boolean, Boolean, Boolean});
  // The three switches are replaced together; a script that wants to change one must pass the
  // other two again.
  GetEnterCursorSwitches() = {ArgBoolean(L, 1), ArgBoolean(L, 2), ArgBoolean(L, 3)};
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"_GetTextFontSizeBase", GetTextFontSizeBaseBinding},
    {"_GetTextHeightBase", GetTextHeightBaseBinding},
    {"_SetTextDrawTime", SetTextDrawTimeBinding},
    {"_SetTextDrawPoint", SetTextDrawPointBinding},
    {"_SetTextColumn", SetTextColumnBinding},
    {"_GetTextColumn", GetTextColumnBinding},
    {"_GetMsgLength", GetMsgLengthBinding},
    {"_SetEnterCursor", SetEnterCursorBinding},
};

}  // namespace

std::span<const ScriptApiFunction> MessageTextFunctions() { return kFunctions; }
