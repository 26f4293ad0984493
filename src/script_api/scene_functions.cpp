/*
 * Lets scripts set up and control the particle field over a scene. The settings and camera
 * commands write straight into the shared SceneSettings() and SceneCamera(), while the others call
 * the field through scene_field(). _SceneSetInfo checks its numbers and picture name before it
 * stores them, and logs what it replaces. It also resets the area for the known kinds, so a script
 * that wants its own area calls _SceneSetArea afterwards.
 */
#include "script_api/scene_functions.h"

#include <cmath>
#include <string>

#include <lua.hpp>

#include "foundation/log.h"
#include "script_api/api_args.h"
#include "script/scene/particle_field.h"

namespace {

using enum ArgKind;

// Pi divided by 180; an angle of 90 degrees becomes about 1.5708.
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr int32_t kFireflyKind = 1;
// The known kinds are 0 to 4; the range test in _SceneSetInfo uses this as its open upper end.
constexpr int32_t kParticleKinds = 5;
constexpr double kMaxDensity = 100.0;
constexpr size_t kMaxPictureName = 260;

float radians(lua_State* L, int index) { return static_cast<float>(ArgNumber(L, index)) * kRadiansPerDegree; }

// Returns 1, the number of pushed values, so a binding can return the call directly.
int push_boolean(lua_State* L, bool value)
{
  lua_pushboolean(L, value ? 1 : 0);
  return 1;
}

// A picture name stays a plain name inside the effect-image folder.
bool plain_picture_name(const std::string& name)
{
  // The caller has already dealt with an empty name. A slash is refused only at the start, so
  // "sub/star" passes, while "/star", "c:star" and "a..b" do not. The length counts bytes, and
  // exactly 260 still passes.
  return name.size() <= kMaxPictureName && name[0] != '/' && name[0] != '\\' && name.find(':') == std::string::npos &&
         name.find("..") == std::string::npos;
}

// A speed or size that is not a number makes no particles rather than
// particles at undefined places.
float finite_or_zero(const char* what, double value)
{
  if (std::isfinite(value)) return static_cast<float>(value);
  debug_log("_SceneSetInfo: %s %g is not finite; 0 makes no particles", what, value);
  return 0.0f;
}

// The density divides the spawn interval: below 0 or not a number spawns
// nothing, above 100 would only grow the field to its limit.
double clamped_density(double value)
{
  // A value that is not a number fails both comparisons and ends as 0. So 150 gives 100, and -2
  // gives 0.
  const double clamped = value > kMaxDensity ? kMaxDensity : value >= 0.0 ? value : 0.0;
  // A value that is not a number is unequal to everything, so it is logged as well.
  if (clamped != value) debug_log("_SceneSetInfo: density %g is outside 0..100; %g is used", value, clamped);
  return clamped;
}

int IsActiveBinding(lua_State* L)
{
  CheckArguments(L, "_SceneIsActive", {});
  return push_boolean(L, scene_field()->active());
}

int IsVisibleBinding(lua_State* L)
{
  CheckArguments(L, "_SceneIsVisible", {});
  return push_boolean(L, scene_field()->visible());
}

int SetActiveBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetActive", {Boolean});
  scene_field()->set_active(ArgBoolean(L, 1));
  return 0;
}

int SetVisibleBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetVisible", {Boolean});
  scene_field()->set_visible(ArgBoolean(L, 1));
  return 0;
}

int ReleaseBinding(lua_State* L)
{
  CheckArguments(L, "_SceneRelease", {});
  scene_field()->release();
  return 0;
}

int ExecBinding(lua_State* L)
{
  CheckArguments(L, "_SceneExec", {Boolean});
  scene_field()->exec(ArgBoolean(L, 1));
  return 0;
}

int SetInfoBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetInfo", {Number, Number, Number, Number, String});
  scene_mgr_settings& s = SceneSettings();
  s.kind = ArgInteger(L, 1);
  s.speed = finite_or_zero("speed", ArgNumber(L, 2));
  s.size = finite_or_zero("size", ArgNumber(L, 3));
  s.density = clamped_density(ArgNumber(L, 4));
  // Known kinds get a fresh box: 50 to each side, and 20 up and down for kind 1 or 50 for the
  // others. An unknown kind is stored, but the box keeps its former size.
  if (s.kind >= 0 && s.kind < kParticleKinds) {
    const float height = s.kind == kFireflyKind ? 20.0f : 50.0f;
    s.half_x = s.half_z = 50.0f;
    s.top = height;
    s.bottom = -height;
  }
  const char* fallback = s.kind == kFireflyKind ? "firefly" : "ball_02";
  const std::string picture = ArgString(L, 5);
  // An empty name or one starting with '*' asks for the default picture and is not logged. This
  // test comes first because the name check below looks at the first character.
  if (picture.empty() || picture[0] == '*') {
    s.texture_name = fallback;
  } else if (!plain_picture_name(picture)) {
    debug_log_utf8("_SceneSetInfo: picture \"%.80s\" is not a plain name of at most 260 characters; \"%s\" is used",
                   picture.c_str(), fallback);
    s.texture_name = fallback;
  } else {
    s.texture_name = picture;
  }
  return 0;
}

int SetAreaBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetArea", {Number, Number, Number});
  scene_mgr_settings& s = SceneSettings();
  // One argument sets both horizontal half sizes. Top and bottom are taken as given, with no sign
  // change, so a bottom below the centre must be passed as a negative number.
  s.half_x = s.half_z = static_cast<float>(ArgNumber(L, 1));
  s.top = static_cast<float>(ArgNumber(L, 2));
  s.bottom = static_cast<float>(ArgNumber(L, 3));
  return 0;
}

int SetCameraBinding(lua_State* L)
{
  CheckArguments(L, "_SceneSetCamera", {Number, Number, Number, Number});
  scene_camera& c = SceneCamera();
  const double duration = ArgNumber(L, 1);
  const float angles[3] = {radians(L, 2), radians(L, 3), radians(L, 4)};
  for (int i = 0; i < 3; ++i) {
    // The start must be taken before the target is overwritten. With a duration, a move from a
    // target of 10 to 30 degrees starts at 10, the last target, even if that was not reached yet.
    // With a duration of 0, start and target are both the new angle.
    c.start[i] = duration != 0.0 ? c.target[i] : angles[i];
    c.target[i] = angles[i];
  }
  c.duration = duration;
  // Without this a new move would begin with the time already spent on the last one.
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

std::span<const ScriptApiFunction> SceneFunctions() { return kFunctions; }
