/*
 * Answers the scripts' questions about mode, sign-in and updates, sends their game server
 * requests, encodes text and opens web pages. What needs an online service or the game server
 * first asks NetworkAllowed(), and with the network off the script gets false or an empty string.
 * Replies and encoded texts go back through PushText, which limits their length. The service
 * itself is reached through the slot that online_services() returns.
 */
#include "script_api/online_functions.h"

#include <tolua++.h>

#include <string>

#include "foundation/info_query.h"
#include "foundation/log.h"
#include "foundation/null_object_slot.h"
#include "foundation/product_info.h"
#include "foundation/slot_listing.h"
#include "foundation/utf_text.h"
#include "foundation/web_encoding.h"
#include "platform/desktop.h"
#include "script_api/api_args.h"
#include "script_api/online_services.h"
#include "shell/service_interfaces.h"
#include "shell/settings.h"
#include "shell/shell_services.h"

namespace {

using enum ArgKind;

// The scripts' text buffers hold 4,096 bytes with the closing zero.
constexpr std::size_t kResultLimit = 4095;

// Pages 5 and 6 are one page under two numbers.
constexpr const char* kWebPages[] = {
    "https://tallimoworks.example/",
    "https://tallimoworks.example/dorvani_3/",
    "https://tallimoworks.example/dorvani_3/news/",
    "https://tallimoworks.example/dorvani_3/support/",
    "https://tallimoworks.example/dorvani_3/store/",
    "https://tallimoworks.example/dorvani_3/store/",
    "https://tallimoworks.example/dorvani_3/download/",
    "https://tallimoworks.example/dorvani_3/faq/",
    "https://tallimoworks.example/dorvani_3/update/",
};

// The setting is read at each call, so a change takes effect with the next script call.
bool NetworkAllowed() { return settings::ConnectNetwork != 0; }

void PushText(lua_State* L, std::string text)
{
  // The limit counts bytes, not characters: a text of 5,000 bytes keeps its first 4,095.
  if (text.size() > kResultLimit) text.resize(kResultLimit);
  tolua_pushstring(L, text.c_str());
}

// The name is a parameter so that CheckArguments gets the name of the calling script function.
int AlwaysFalse(lua_State* L, const char* name)
{
  CheckArguments(L, name, {});
  tolua_pushboolean(L, 0);
  return 1;
}

int IsDebugBinding(lua_State* L) { return AlwaysFalse(L, "IsDebug"); }
int IsLeagueBinding(lua_State* L) { return AlwaysFalse(L, "IsLeague"); }
int IsStreamingBinding(lua_State* L) { return AlwaysFalse(L, "IsStreaming"); }

int IsLoginBinding(lua_State* L)
{
  CheckArguments(L, "IsLogin", {});
  // The order matters: with the network off, && stops before the service is asked.
  tolua_pushboolean(L, NetworkAllowed() && online_services()->signed_in() ? 1 : 0);
  return 1;
}

int RequestGameServerBinding(lua_State* L)
{
  CheckArguments(L, "_RequestGameServer", {String, String});
  std::string reply;
  // A refused or failed request clears the reply, so text left by a partly finished request does
  // not reach the script. An empty string is all the script sees of a failure.
  if (!NetworkAllowed() || !request_game_server(ArgString(L, 1), ArgString(L, 2), reply, "")) reply.clear();
  PushText(L, std::move(reply));
  return 1;
}

int EncodeBase64Binding(lua_State* L)
{
  CheckArguments(L, "_EncodeBase64", {String, Boolean});
  const std::string text = ArgString(L, 1);
  // PushText's limit applies to the encoded text. Base64 makes 4 characters of 3 bytes, so 3,069
  // bytes give 4,092 characters, which fit if no line breaks are added.
  PushText(L, base64_encode(text.data(), text.size(), ArgBoolean(L, 2)));
  return 1;
}

int UrlEncodeBinding(lua_State* L)
{
  CheckArguments(L, "_UrlEncode", {String});
  PushText(L, url_encode(ArgString(L, 1)));
  return 1;
}

// 0 opens the script's web address, 1 to 9 a web page of the list; other
// numbers nothing. A text that is not a web address is not handed to the
// desktop, which would open any file or program's handler with it.
int ShowWebSiteBinding(lua_State* L)
{
  CheckArguments(L, "_ShowWebSite", {Number, String});
  const int32_t index = ArgInteger(L, 1);
  const std::string file = ArgString(L, 2);
  // Index 0 with an empty text fails this test and the range test below, so nothing opens. The 9
  // below is the length of kWebPages written by hand; change both together, or index - 1 can run
  // past the array.
  if (index == 0 && !file.empty()) {
    if (is_web_address(file))
      shell_desktop()->open(file);
    else
      debug_log("_ShowWebSite: \"%s\" is not an http or https address; it is not opened.", file.c_str());
  } else if (index >= 1 && index <= 9)
    shell_desktop()->open(kWebPages[index - 1]);
  return 0;
}

int QueryNameBinding(lua_State* L)
{
  CheckArguments(L, "_QueryName", {Number});
  // The array is static: the names are converted at the first call and kept, so a later change of
  // a title is not seen.
  static const std::string names[] = {u16_to_utf8(GetProductTitle()), u16_to_utf8(product_name()),
                                      u16_to_utf8(company_name())};
  const int32_t kind = ArgInteger(L, 1);
  // Kinds 1 to 3 map to entries 0 to 2; another number gives an empty string, not an error.
  tolua_pushstring(L, kind >= 1 && kind <= 3 ? names[kind - 1].c_str() : "");
  return 1;
}

int CheckUpdateBinding(lua_State* L)
{
  CheckArguments(L, "CheckUpdate", {});
  // As in IsLogin, the network setting is tested before the service is asked.
  tolua_pushboolean(L, NetworkAllowed() && online_services()->update_available() ? 1 : 0);
  return 1;
}

const ScriptApiFunction kFunctions[] = {
    {"IsDebug", IsDebugBinding},
    {"IsLeague", IsLeagueBinding},
    {"IsStreaming", IsStreamingBinding},
    {"IsLogin", IsLoginBinding},
    {"_RequestGameServer", RequestGameServerBinding},
    {"_EncodeBase64", EncodeBase64Binding},
    {"_UrlEncode", UrlEncodeBinding},
    {"_ShowWebSite", ShowWebSiteBinding},
    {"_QueryName", QueryNameBinding},
    {"CheckUpdate", CheckUpdateBinding},
};

}  // namespace

// The bindings call through this slot without a null test; null_online_services_t, which answers
// false to both questions, is its stand-by type.
service_slot<online_services_t>& online_services()
{
  return null_object_slot<online_services_t, null_online_services_t>();
}
const slot_listing listed_online_services{online_services};

std::span<const ScriptApiFunction> OnlineFunctions() { return kFunctions; }
