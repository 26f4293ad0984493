/*
 * Checks the arguments of each message command, converts them from the Lua stack and passes them
 * on to the message, backlog and choice menu code. The bindings keep no state of their own; the
 * menu position and colour go straight into the shared object behind GetChoiceMenuRequest(). Each
 * binding returns the number of values it pushed, and kFunctions pairs the script names with the
 * bindings.
 */
#include "script_api/message_page_functions.h"

#include <tolua++.h>

#include "script/message/backlog.h"
#include "script/message/message_geometry.h"
#include "script/message/message_layers.h"
#include "script/message/message_layout.h"
#include "script/message/message_page.h"
#include "script/message/script_message_box.h"
#include "script/scene/choice_menu_request.h"
#include "script/replay_state.h"
#include "script/script_services.h"
#include "script_api/api_args.h"

namespace {

using enum ArgKind;

int TextBinding(lua_State* L)
{
  CheckArguments(L, "_text", {String});
  QueueMessageText(ArgWide(L, 1));
  tolua_pushboolean(L, 1);
  return 1;
}

int FontBinding(lua_State* L)
{
  CheckArguments(L, "_font", {Number, Number, Boolean, Boolean, Boolean, String, Number, Number, Number});
  MessageFontRequest request;
  request.scale = ArgNumber(L, 1);
  request.weight = ArgInteger(L, 2);
  request.italic = ArgBoolean(L, 3);
  request.underline = ArgBoolean(L, 4);
  request.strike_out = ArgBoolean(L, 5);
  request.face = ArgWide(L, 6);
  request.red = ArgInteger(L, 7);
  request.green = ArgInteger(L, 8);
  request.blue = ArgInteger(L, 9);
  SetMessageFont(request);
  return 0;
}

int FrameBinding(lua_State* L)
{
  CheckArguments(L, "_frame", {String, String, Boolean});
  const std::string frame = ArgString(L, 1), back = ArgString(L, 2);
  SetMessageFrame(frame.c_str(), back.c_str(), ArgBoolean(L, 3));
  return 0;
}

int NameBinding(lua_State* L)
{
  CheckArguments(L, "_name", {String});
  SetSpeakerName(ArgWide(L, 1));
  return 0;
}

int PageBinding(lua_State* L)
{
  CheckArguments(L, "_page", {Number, Number, Boolean});
  EndPage(ArgInteger(L, 1), ArgNumber(L, 2), ArgBoolean(L, 3));
  return 0;
}

int FaceBinding(lua_State* L)
{
  CheckArguments(L, "_face", {String});
  const std::u16string name = ArgWide(L, 1);
  // An empty name reaches SetFacePicture as a null pointer, not as an empty string.
  SetFacePicture(name.empty() ? nullptr : name.c_str());
  return 0;
}

int RecordLogBinding(lua_State* L)
{
  CheckArguments(L, "_RecordLog", {String, String, String, String});
  const std::u16string text = ArgWide(L, 1), name = ArgWide(L, 2), voice = ArgWide(L, 3), face = ArgWide(L, 4);
  GetMessageBacklog().RecordLog(text.c_str(), name.c_str(), voice.c_str(), face.c_str());
  return 0;
}

int MessageBinding(lua_State* L)
{
  CheckArguments(L, "_Message", {String, Boolean, Number});
  // During a replay the command ends here, so it neither marks a snapshot nor shows a box.
  // Otherwise the snapshot is marked before the box appears.
  if (Replaying()) return 0;
  scenario_save_points()->mark_snapshot();
  const std::u16string text = ExpandGlobalWords(ArgWide(L, 1));
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  // The third argument is a fraction of the height from y0 to y1, cut to a whole number before y0
  // is added. With y0 = 100, y1 = 150 and 0.25, the 12.5 becomes 12 and y is 112.
  const auto y = m.y0 + static_cast<std::int32_t>((m.y1 - m.y0) * ArgNumber(L, 3));
  ShowScriptMessageBox(text, ArgBoolean(L, 2), y);
  return 0;
}

int GetTextFontSizeBinding(lua_State* L)
{
  CheckArguments(L, "_GetTextFontSize", {});
  tolua_pushnumber(L, CurrentTextFontSize());
  return 1;
}

int GetTextHeightBinding(lua_State* L)
{
  CheckArguments(L, "_GetTextHeight", {});
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  // The gap between lines is the base line height less the base font size, and it stays the same
  // for any current size. A current size of 30 with a base of 24 and a line height of 32 gives 38.
  tolua_pushnumber(L, CurrentTextFontSize() + m.line_height - m.font_size);
  return 1;
}

int SetMenuPosBinding(lua_State* L)
{
  CheckArguments(L, "_SetMenuPos", {Number, Number});
  ChoiceMenuRequest& request = GetChoiceMenuRequest();
  request.x = static_cast<float>(ArgNumber(L, 1));
  request.y = static_cast<float>(ArgNumber(L, 2));
  return 0;
}

int SetMenuColorBinding(lua_State* L)
{
  CheckArguments(L, "_SetMenuColor", {Number, Number, Number, Number});
  // Keeps the low 8 bits, so a value outside 0..255 wraps instead of spilling into its neighbour:
  // 256 becomes 0 and -1 becomes 255.
  const auto byte = [L](int index) { return std::uint32_t(ArgInteger(L, index)) & 255u; };
  // The first argument lands in the top byte: 255, 16, 32, 48 give 0xFF102030.
  GetChoiceMenuRequest().colour = byte(1) << 24 | byte(2) << 16 | byte(3) << 8 | byte(4);
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"_text", TextBinding},
    {"_font", FontBinding},
    {"_frame", FrameBinding},
    {"_name", NameBinding},
    {"_page", PageBinding},
    {"_face", FaceBinding},
    {"_RecordLog", RecordLogBinding},
    {"_Message", MessageBinding},
    {"_GetTextFontSize", GetTextFontSizeBinding},
    {"_GetTextHeight", GetTextHeightBinding},
    {"_SetMenuPos", SetMenuPosBinding},
    {"_SetMenuColor", SetMenuColorBinding},
};

}  // namespace

std::span<const ScriptApiFunction> MessagePageFunctions() { return kFunctions; }
