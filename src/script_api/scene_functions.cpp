#include "script_api/scene_functions.h"

#include <lua.hpp>

#include "script_api/api_args.h"

namespace {

using enum ArgKind;

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr int32_t kFireflyKind = 1;
constexpr int32_t kParticleKinds = 5;

float radians(lua_State* L, int index) { return static_cast<float>(ArgNumber(L, index)) * kRadiansPerDegree; }

int push_boolean(lua_State* L, bool value)
{
  lua_pushboolean(L, value ? 1 : 0);
  return 1;
}

int IsActiveBinding(lua_State* L)
{
  CheckArguments(L, "_SceneIsActive", {});
  return push_boolean(L, SceneManager() && SceneManager()->active);
}

int IsVisibleBinding(lua_State* L)
{
  CheckArguments(L, "_SceneIsVisible", {});
  return push_boolean(L, SceneManager() && SceneManager()->visible);
}

int SetActiveBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetActive", {Boolean});
  if (SceneManager()) SceneManager()->active = ArgBoolean(L, 1) ? 1 : 0;
  return 0;
}

int SetVisibleBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetVisible", {Boolean});
  if (SceneManager()) SceneManager()->visible = ArgBoolean(L, 1) ? 1 : 0;
  return 0;
}

int ReleaseBinding(lua_State* L)
{
  CheckArguments(L, "_SceneRelease", {});
  SceneManager().reset();
  return 0;
}

int ExecBinding(lua_State* L)
{
  CheckArguments(L, "_SceneExec", {Boolean});
  if (!SceneManager()) SceneManager() = std::make_unique<scene_mgr>();
  SceneManager()->active = SceneManager()->visible = 1;
  return 0;
}

int SetInfoBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetInfo", {Number, Number, Number, Number, String});
  scene_mgr_settings& s = SceneSettings();
  s.kind = ArgInteger(L, 1);
  s.a = static_cast<float>(ArgNumber(L, 2));
  s.b = static_cast<float>(ArgNumber(L, 3));
  s.density = ArgNumber(L, 4);
  if (s.kind >= 0 && s.kind < kParticleKinds) {
    const float height = s.kind == kFireflyKind ? 20.0f : 50.0f;
    s.area[0] = s.area[2] = 50.0f;
    s.area[1] = height;
    s.area[3] = -height;
  }
  const std::string picture = ArgString(L, 5);
  if (!picture.empty() && picture[0] != '*')
    s.picture = picture;
  else
    s.picture = s.kind == kFireflyKind ? "firefly" : "ball_02";
  return 0;
}

int SetAreaBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetArea", {Number, Number, Number});
  scene_mgr_settings& s = SceneSettings();
  s.area[0] = s.area[2] = static_cast<float>(ArgNumber(L, 1));
  s.area[1] = static_cast<float>(ArgNumber(L, 2));
  s.area[3] = static_cast<float>(ArgNumber(L, 3));
  return 0;
}

int SetCameraBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetCamera", {Number, Number, Number, Number});
  scene_camera& c = SceneCamera();
  const double duration = ArgNumber(L, 1);
  const float angles[3] = {radians(L, 2), radians(L, 3), radians(L, 4)};
  for (int i = 0; i < 3; ++i) {
    c.start[i] = duration != 0.0 ? c.target[i] : angles[i];
    c.target[i] = angles[i];
  }
  c.duration = duration;
  c.elapsed = 0.0;
  return 0;
}

int SetFovBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetFov", {Number});
  SceneCamera().fov = radians(L, 1);
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"_SceneIsActive", IsActiveBinding},   {"_SceneIsVisible", IsVisibleBinding},
    {"_SceneSetActive", SetActiveBinding}, {"_SceneSetVisible", SetVisibleBinding},
    {"_SceneRelease", ReleaseBinding},     {"_SceneExec", ExecBinding},
    {"_SceneSetInfo", SetInfoBinding},     {"_SceneSetArea", SetAreaBinding},
    {"_SceneSetCamera", SetCameraBinding}, {"_SceneSetFov", SetFovBinding},
};

}  // namespace

scene_mgr_settings& SceneSettings()
{
  static scene_mgr_settings settings;
  return settings;
}

scene_camera& SceneCamera()
{
  static scene_camera camera;
  return camera;
}

std::unique_ptr<scene_mgr>& SceneManager()
{
  static std::unique_ptr<scene_mgr> scene;
  return scene;
}

std::span<const ScriptApiFunction> SceneFunctions() { return kFunctions; }
