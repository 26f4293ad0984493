// The particle field's script functions: its settings, its camera, and the
// field reached through its slot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "script/log_capture.h"
#include "script/lua_test_state.h"
#include "support/script_api_install.h"
#include "script/scene/particle_field.h"

namespace {

// The settings and the camera are globals that outlive the Lua state, so they go back to their
// defaults both before and after each test.
class SceneFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset()
  {
    SceneSettings() = {};
    SceneCamera() = {};
  }
  // Gives the returned values as text joined by commas, which is why two switches can be compared
  // with "false,false".
  std::string Run(const std::string& code) { return lua_.Run(code); }

  LuaTestState lua_;
};

// A field that only remembers what the scripts asked of it.
struct recording_field : null_scene_field_service {
  bool active() override { return on; }
  void set_active(bool value) override { on = value; }
  // One string keeps the order of the calls: "p" for a run with prefill, "-" for one without, "r"
  // for a release.
  void exec(bool prefill) override { execs += prefill ? "p" : "-"; }
  void release() override { execs += "r"; }
  bool on = false;
  std::string execs;
};

}  // namespace

// The first half runs with no field in the slot: the commands pass without effect. With the
// recording field installed the same commands reach it, and a nil prefill counts as false, hence
// "p-r".
TEST_F(SceneFunctionsTest, WithoutAFieldNothingIsMadeAndTheSwitchesReadFalse)
{
  Run("_SceneExec(true) _SceneSetActive(true) _SceneSetVisible(true)");
  EXPECT_EQ(Run("return _SceneIsActive(), _SceneIsVisible()"), "false,false");

  recording_field field;
  // The field is declared before its installation, so it is destroyed after the slot has let go of
  // it.
  const scoped_install<scene_field_service> installed(scene_field(), field);
  Run("_SceneExec(true) _SceneExec(nil) _SceneSetActive(true) _SceneRelease()");
  EXPECT_EQ(field.execs, "p-r");
  EXPECT_EQ(Run("return _SceneIsActive()"), "true");
}

// The arguments are kind, speed, size, density and picture. A nil picture and '*none' both take
// the default of the kind. Kinds 1 and 3 also bring an area of their own, while kind 5 leaves the
// one set by _SceneSetArea, whose single 7 serves as both half_x and half_z.
TEST_F(SceneFunctionsTest, KindsChooseTheirAreaAndPicture)
{
  Run("_SceneSetInfo(1, 2, 3, 4, nil)");
  // A reference to the live settings, so the later checks see what each new call has changed.
  const scene_mgr_settings& s = SceneSettings();
  EXPECT_EQ(s.texture_name, "firefly");
  EXPECT_FLOAT_EQ(s.speed, 2.0f);
  EXPECT_FLOAT_EQ(s.size, 3.0f);
  EXPECT_FLOAT_EQ(s.half_x, 50.0f);
  EXPECT_FLOAT_EQ(s.top, 20.0f);
  EXPECT_FLOAT_EQ(s.half_z, 50.0f);
  EXPECT_FLOAT_EQ(s.bottom, -20.0f);
  Run("_SceneSetInfo(3, 0, 0, 1, '*none')");
  EXPECT_EQ(s.texture_name, "ball_02");
  EXPECT_FLOAT_EQ(s.top, 50.0f);
  Run("_SceneSetArea(7, 8, -9) _SceneSetInfo(5, 1.5, 2.5, 3, 'snow')");
  EXPECT_EQ(s.kind, 5);
  EXPECT_FLOAT_EQ(s.speed, 1.5f);
  EXPECT_DOUBLE_EQ(s.density, 3.0);
  EXPECT_EQ(s.texture_name, "snow");
  EXPECT_FLOAT_EQ(s.half_x, 7.0f) << "kind 5 keeps the area";
  EXPECT_FLOAT_EQ(s.half_z, 7.0f);
  EXPECT_FLOAT_EQ(s.top, 8.0f);
  EXPECT_FLOAT_EQ(s.bottom, -9.0f);
}

TEST_F(SceneFunctionsTest, APictureNameOutsideTheEffectFolderFallsBackToTheKindsDefaultWithALogLine)
{
  // 260 characters is the longest name that is kept; the next case adds one and falls back.
  const std::string longest(260, 'a');
  // The names are Lua source text: a doubled backslash is one backslash.
  const struct {
    std::string name;
    int kind;
    std::string kept;
    // A root slash, a double backslash, a drive prefix or a ".." part makes the name fall back,
    // and the default differs by kind: "firefly" for 1, "ball_02" for 0 and 2. A single backslash
    // inside the name is kept.
    bool logged;
  } cases[] = {
      {longest, 0, longest, false},
      {longest + "a", 0, "ball_02", true},
      {"/etc/passwd", 1, "firefly", true},
      {"\\\\\\\\server\\\\x", 1, "firefly", true},
      {"C:x", 0, "ball_02", true},
      {"sub/../../x", 2, "ball_02", true},
      {"snow\\\\flake", 0, "snow\\flake", false},
  };
  for (const auto& c : cases) {
    // A capture of its own for each case, so a line logged by an earlier one isn't counted.
    LogCapture log;
    Run("_SceneSetInfo(" + std::to_string(c.kind) + ", 1, 1, 1, '" + c.name + "')");
    EXPECT_EQ(SceneSettings().texture_name, c.kept) << c.name;
    EXPECT_EQ(log.Text().find("_SceneSetInfo: picture") != std::string::npos, c.logged) << c.name;
  }
}

// Density is held to 0 through 100: -1 and 0/0, which is not a number, become 0, while 1e9 and
// math.huge become 100. A density of exactly 0 is accepted without a log line. Speed and size that
// are not finite become 0.
TEST_F(SceneFunctionsTest, DensitySpeedAndSizeAreKeptToValuesThatMakeAFiniteField)
{
  const struct {
    const char* args;
    float speed, size;
    double density;
    bool logged;
  } cases[] = {
      {"2, 3, 50", 2, 3, 50, false}, {"2, 3, 0", 2, 3, 0, false},         {"2, 3, -1", 2, 3, 0, true},
      {"2, 3, 0/0", 2, 3, 0, true},  {"2, 3, 1e9", 2, 3, 100, true},      {"2, 3, math.huge", 2, 3, 100, true},
      {"0/0, 3, 1", 0, 3, 1, true},  {"2, -math.huge, 1", 2, 0, 1, true},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // The nil picture logs nothing, so a line found here comes from the numbers.
    Run(std::string("_SceneSetInfo(0, ") + c.args + ", nil)");
    const scene_mgr_settings& s = SceneSettings();
    EXPECT_FLOAT_EQ(s.speed, c.speed) << c.args;
    EXPECT_FLOAT_EQ(s.size, c.size) << c.args;
    EXPECT_DOUBLE_EQ(s.density, c.density) << c.args;
    EXPECT_EQ(log.Text().find("_SceneSetInfo:") != std::string::npos, c.logged) << c.args;
  }
}

// Angles are given in degrees and kept in radians; 0.017453292 is pi / 180. The second call takes
// 2 as its duration, so the turn starts at the earlier target of 90 degrees and ends at 180.
TEST_F(SceneFunctionsTest, TheCameraTurnsFromItsLastTarget)
{
  Run("_SceneSetCamera(0, 90, 0, 0)");
  const scene_camera& c = SceneCamera();
  EXPECT_FLOAT_EQ(c.start[0], 90.0f * 0.017453292f) << "duration 0 turns at once";
  Run("_SceneSetCamera(2, 180, 10, 0)");
  EXPECT_FLOAT_EQ(c.start[0], 90.0f * 0.017453292f);
  EXPECT_FLOAT_EQ(c.target[0], 180.0f * 0.017453292f);
  EXPECT_DOUBLE_EQ(c.duration, 2.0);
  Run("_SceneSetFov(45)");
  EXPECT_FLOAT_EQ(c.fov, 45.0f * 0.017453292f);
}
