// The particle scene's globals: its switches, settings and camera.
#include <gtest/gtest.h>

#include "script/lua_test_state.h"
#include "script_api/api_package.h"
#include "script_api/scene_functions.h"

namespace {

class SceneFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InstallScriptApi(); }
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset()
  {
    SceneManager().reset();
    SceneSettings() = {};
    SceneCamera() = {};
  }
  std::string Run(const std::string& code) { return lua_.Run(code); }

  LuaTestState lua_;
};

}  // namespace

TEST_F(SceneFunctionsTest, SwitchesNeedAScene)
{
  Run("_SceneSetActive(true) _SceneSetVisible(true)");
  EXPECT_EQ(Run("return _SceneIsActive(), _SceneIsVisible()"), "false,false");
  Run("_SceneExec(false)");
  EXPECT_EQ(Run("return _SceneIsActive(), _SceneIsVisible()"), "true,true");
  Run("_SceneSetVisible(nil)");
  EXPECT_EQ(Run("return _SceneIsVisible()"), "false");
  Run("_SceneRelease()");
  EXPECT_EQ(Run("return _SceneIsActive(), _SceneIsVisible()"), "false,false");
}

TEST_F(SceneFunctionsTest, KindsChooseTheirAreaAndPicture)
{
  Run("_SceneSetInfo(1, 2, 3, 4, nil)");
  const scene_mgr_settings& s = SceneSettings();
  EXPECT_EQ(s.picture, "firefly");
  EXPECT_FLOAT_EQ(s.area[1], 20.0f);
  EXPECT_FLOAT_EQ(s.area[3], -20.0f);
  Run("_SceneSetInfo(3, 0, 0, 1, '*none')");
  EXPECT_EQ(s.picture, "ball_02");
  EXPECT_FLOAT_EQ(s.area[1], 50.0f);
  Run("_SceneSetArea(7, 8, -9) _SceneSetInfo(5, 1.5, 2.5, 3, 'snow')");
  EXPECT_EQ(s.kind, 5);
  EXPECT_FLOAT_EQ(s.a, 1.5f);
  EXPECT_DOUBLE_EQ(s.density, 3.0);
  EXPECT_EQ(s.picture, "snow");
  EXPECT_FLOAT_EQ(s.area[0], 7.0f) << "kind 5 keeps the area";
  EXPECT_FLOAT_EQ(s.area[2], 7.0f);
  EXPECT_FLOAT_EQ(s.area[3], -9.0f);
}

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
