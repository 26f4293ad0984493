/*
 * Collects script functions from the families into two name-keyed tables and later copies them
 * into a Lua state. InstallScriptApi fills the tables, and OpenScriptApi and BindCampGlobals read
 * them, so providing has to come before opening: a function provided later misses the states
 * already opened. The tables last as long as the process and serve each new state.
 * ScriptApiPackage wraps the two registration steps in the interface the engine calls.
 */
#include "script_api/api_package.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include <tolua++.h>

#include "foundation/log.h"
#include "script/script_package.h"
#include "script_api/api_args.h"
#include "script_api/api_names.h"
#include "script_api/fixed_answer_functions.h"
#include "script_api/fixed_mode_functions.h"
#include "script_api/flow_functions.h"
#include "script_api/live2d_functions.h"
#include "script_api/lottery_functions.h"
#include "script_api/menu_frame_function.h"
#include "script_api/message_page_functions.h"
#include "script_api/message_text_functions.h"
#include "script_api/online_functions.h"
#include "script_api/picture_functions.h"
#include "script_api/scene_functions.h"
#include "script_api/user_types.h"
#include "script_api/sound_functions.h"
#include "script_api/system_flag_functions.h"
#include "script_api/system_functions.h"
#include "script_api/variable_functions.h"
#include "script_api/user_icon_functions.h"
#include "script_api/voice_functions.h"

namespace {

using Provided = std::unordered_map<std::string, lua_CFunction>;

// Built on first call, so a family may provide its functions during static initialisation of
// another source file without finding an unconstructed map. The keys are std::string copies and
// don't depend on the caller's name storage.
Provided& PackageFunctions()
{
  static Provided functions;
  return functions;
}

Provided& CampFunctions()
{
  static Provided functions;
  return functions;
}

bool Contains(std::span<const char* const> names, const char* name)
{
  for (const char* n : names)
    if (std::strcmp(n, name) == 0) return true;
  return false;
}

// An unknown name is logged and skipped while the rest of the family still goes in, so false means
// at least one function was refused, not that none was stored. The check matters because
// registration looks up listed names, and an entry under another name would sit in the table
// unseen. Providing a name twice replaces the earlier function.
bool Provide(Provided& into, std::span<const ScriptApiFunction> functions,
             std::initializer_list<std::span<const char* const>> lists)
{
  bool ok = true;
  for (const ScriptApiFunction& f : functions) {
    bool known = false;
    for (std::span<const char* const> list : lists) known = known || Contains(list, f.name);
    if (!known) {
      debug_log("error: ProvideScriptApiFunctions: unknown global. %s", f.name);
      ok = false;
      continue;
    }
    into[f.name] = f.function;
  }
  return ok;
}

// Walks the name list and not the map, because an unordered_map has no dependable iteration order.
void RegisterProvided(lua_State* L, const Provided& provided, std::span<const char* const> names)
{
  for (const char* name : names) {
    auto it = provided.find(name);
    if (it != provided.end()) tolua_function(L, name, it->second);
  }
}

// Getter that tolua runs when a script reads QuietNaN. The bit pattern has all exponent bits and
// the top fraction bit set, which IEEE 754 defines as a quiet NaN; bit_cast keeps those bits
// exact.
int GetQuietNaN(lua_State* L)
{
  tolua_pushnumber(L, std::bit_cast<double>(uint64_t{0x7FF8000000000000}));
  return 1;
}

struct Constant {
  const char* name;
  lua_Number value;
};

constexpr Constant kConstants[] = {
    {"EFFTEST_H", 1},     {"EFFRSL_NONE", 0}, {"EFFRSL_MENU", 1},  {"EFFRSL_EVENT", 2},
    {"EFFRSL_DEBUG", 99}, {"TAG_Map", -1},    {"TAG_Player", -10}, {"TAG_Camera", -20},
};

}  // namespace

bool ProvideScriptApiFunctions(std::span<const ScriptApiFunction> functions)
{
  return Provide(PackageFunctions(), functions,
                 {ScenarioAndSystemNames(), TitleAndSceneNames(), EffectTestNames(), GameDataNames()});
}

bool ProvideCampGlobals(std::span<const ScriptApiFunction> functions)
{
  return Provide(CampFunctions(), functions, {CampGlobalNames()});
}

// The order of steps matters. tolua_open prepares the registry that the later tolua calls use, and
// the user types are registered before the functions. A null module name stands for the global
// table, and everything between beginmodule and endmodule lands there. The class, the constants
// and the variable sit between the name lists to keep their place in the registration order.
int OpenScriptApi(lua_State* L)
{
  const Provided& provided = PackageFunctions();
  tolua_open(L);
  RegisterUserTypes(L);
  // The final 1 tells tolua that the module has variables, which the QuietNaN getter below relies
  // on.
  tolua_module(L, nullptr, 1);
  tolua_beginmodule(L, nullptr);
  RegisterProvided(L, provided, ScenarioAndSystemNames());
  DeclareUserIconClass(L);
  RegisterProvided(L, provided, TitleAndSceneNames());
  for (const Constant& c : kConstants) tolua_constant(L, c.name, c.value);
  RegisterProvided(L, provided, EffectTestNames());
  tolua_variable(L, "QuietNaN", GetQuietNaN, nullptr);
  RegisterProvided(L, provided, GameDataNames());
  tolua_endmodule(L);
  return 1;
}

// Uses plain lua_register, so it needs no open tolua module.
void BindCampGlobals(lua_State* L)
{
  const Provided& provided = CampFunctions();
  for (const char* name : CampGlobalNames()) {
    auto it = provided.find(name);
    if (it != provided.end()) lua_register(L, name, it->second);
  }
}

// The results are ignored here, so a misspelt name shows up just in the log. The order of these
// calls doesn't affect registration order; it would matter if two families provided the same name,
// as the last one wins. Calling this again stores the same entries.
void InstallScriptApi()
{
  ProvideScriptApiFunctions(VariableFunctions());
  ProvideScriptApiFunctions(SystemFlagFunctions());
  ProvideScriptApiFunctions(SoundFunctions());
  ProvideScriptApiFunctions(PictureFunctions());
  ProvideScriptApiFunctions(Live2DFunctions());
  ProvideScriptApiFunctions(VoiceFunctions());
  ProvideScriptApiFunctions(MessageTextFunctions());
  ProvideScriptApiFunctions(MessagePageFunctions());
  ProvideScriptApiFunctions(MenuFrameFunctions());
  ProvideScriptApiFunctions(FlowFunctions());
  ProvideScriptApiFunctions(LotteryFunctions());
  ProvideScriptApiFunctions(SystemFunctions());
  ProvideScriptApiFunctions(OnlineFunctions());
  ProvideScriptApiFunctions(FixedModeFunctions());
  ProvideScriptApiFunctions(UserIconFunctions());
  ProvideScriptApiFunctions(SceneFunctions());
  ProvideCampGlobals(FixedAnswerFunctions());
}

// The object has no data of its own and lives in a function static, so the reference stays valid
// until the program ends.
script_package_service& ScriptApiPackage()
{
  class script_api_package final : public script_package_service {
   public:
    void open(lua_State* L) override { OpenScriptApi(L); }
    void bind_camp_globals(lua_State* L) override { BindCampGlobals(L); }
  };
  static script_api_package package;
  return package;
}
