/*
 * Binds the effect-test scene to Lua around one shared process pointer. EFFTEST_Create replaces
 * the process behind it, and the other functions work on whatever it points to. The process is
 * given the pointer's address and its destructor nulls it, so one destroyed elsewhere leaves null,
 * not a dangling pointer. Without a process, adding objects and beginning answer false and the
 * rest do nothing.
 */
#include "dungeon/field/scene/effect_test_scene_functions.h"

#include <tolua++.h>

#include <memory>
#include <string>

#include "dungeon/field/scene/effect_test_scene.h"
#include "dungeon/field/scene/game_proc.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "script/scene/scene_layers.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using ferrow::CEffTest;
using ferrow::CGameProc;

// Names from scripts are found below the data folders only.
bool InsideData(const char* function, const std::u16string& name)
{
  if (stays_below(name)) return true;
  debug_log("%s: refused a path outside the data: %s", function, u16_to_utf8(name).c_str());
  return false;
}

// The unchecked cast holds for processes made by Create, which puts a CEffTest into main. Callers
// test MainAlive first.
CEffTest* Scene(CGameProc* process) { return static_cast<CEffTest*>(process->main.get()); }

void ReleaseTest()
{
  CGameProc*& holder = effect_test_holder();
  if (holder) holder->Release();
  holder = nullptr;
}

int Create(lua_State* L)
{
  CheckArguments(L, "EFFTEST_Create", {String, String});
  const std::u16string field = ArgWide(L, 1), actor = ArgWide(L, 2);
  // Both names are checked before the old scene is released, so a refused name leaves the running
  // test as it was.
  if (!InsideData("EFFTEST_Create", field) || !InsideData("EFFTEST_Create", actor)) return PushBoolean(L, false);
  ReleaseTest();
  CGameProc*& holder = effect_test_holder();
  holder = new CGameProc(std::make_shared<CEffTest>(), &holder);
  if (holder->MainAlive()) return PushBoolean(L, Scene(holder)->Create(field.c_str(), actor.c_str()));
  ReleaseTest();
  return PushBoolean(L, false);
}

int AddObject(lua_State* L)
{
  CheckArguments(L, "_EFFTEST_AddObject",
                 {String, Number, Number, Number, OptionalNumber, OptionalNumber, OptionalNumber, OptionalNumber,
                  OptionalNumber, OptionalNumber});
  CGameProc* holder = effect_test_holder();
  const std::u16string name = ArgWide(L, 1);
  if (!holder || !holder->MainAlive() || !InsideData("_EFFTEST_AddObject", name)) return PushBoolean(L, false);
  float v[9];
  // Lua arguments 2 to 10 fill v[0] to v[8]: argument 5 lands in v[3], the x scale.
  for (int i = 0; i < 9; ++i) v[i] = float(ArgNumber(L, i + 2));
  return PushBoolean(L, Scene(holder)->AddObject(name.c_str(), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]));
}

int Begin(lua_State* L)
{
  CheckArguments(L, "EFFTEST_Begin", {});
  CGameProc* holder = effect_test_holder();
  if (!holder || !holder->MainAlive()) return PushBoolean(L, false);
  holder->main->Begin();
  holder->active = 1;
  holder->visible = 1;
  // Needed because the process constructor puts "Script" back on top, leaving a new scene below
  // it.
  ferrow::BringProcessToTop(holder->Name().c_str());
  return PushBoolean(L, true);
}

int SetEnable(lua_State* L)
{
  CheckArguments(L, "EFFTEST_SetEnable", {OptionalBoolean});
  if (CGameProc* holder = effect_test_holder()) holder->active = holder->visible = ArgBoolean(L, 1) ? 1 : 0;
  return 0;
}

int Release(lua_State* L)
{
  CheckArguments(L, "EFFTEST_Release", {});
  ReleaseTest();
  return 0;
}

int Capture(lua_State* L)
{
  CheckArguments(L, "EFFTEST_Capture", {});
  if (CGameProc* holder = effect_test_holder()) {
    // A zero step passes no time to the scene. Neither active nor visible is tested here, so a
    // disabled scene is captured too.
    holder->Update(0.0);
    holder->Draw();
    CaptureToLayer(utf8_to_u16(holder->Name()).c_str(), nullptr, 1.0f, 0);
  }
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"EFFTEST_SetEnable", SetEnable}, {"EFFTEST_Release", Release}, {"EFFTEST_Capture", Capture},
    {"EFFTEST_Begin", Begin},         {"EFFTEST_Create", Create},   {"_EFFTEST_AddObject", AddObject},
};

}  // namespace

ferrow::CGameProc*& effect_test_holder()
{
  // Static storage keeps the address valid for the process, which writes null through it when
  // destroyed.
  static ferrow::CGameProc* holder = nullptr;
  return holder;
}

void ProvideEffectTestScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
