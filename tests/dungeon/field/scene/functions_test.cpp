// The effect-test script functions on the one effect-test process.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "dungeon/field/scene/effect_test_scene_functions.h"
#include "scene_fixture.h"
#include "script/lua_test_state.h"
#include "script/scene/scene_objects.h"
#include "support/script_api_install.h"

using namespace ferrow;

namespace {

// Every test gets a fresh script process and Lua state. The scene hangs on the one holder that
// effect_test_holder() returns, not on the Lua state, so TearDown has to release it explicitly.
class EffTestFunctions : public SceneFixture {
 protected:
  static void SetUpTestSuite()
  {
    ProvideEffectTestScriptFunctions();
    install_script_api();
  }
  void SetUp() override
  {
    SceneFixture::SetUp();
    script_ = std::make_unique<ScriptProcess>();
    lua_ = std::make_unique<LuaTestState>();
  }
  void TearDown() override
  {
    // The release goes through a script call, so it must come while the Lua state still lives. The
    // fixture's own process_ stays null in these tests, because the script makes the scene.
    lua_->Run("EFFTEST_Release()");
    lua_.reset();
    ClearSceneObjects(nullptr);
    SceneFixture::TearDown();
  }
  std::string Run(const std::string& code) { return lua_->Run(code); }
  // Narrows unit by unit, which is right for ASCII only. The names from Tagged are letters and
  // digits.
  static std::string Text(const std::u16string& s) { return std::string(s.begin(), s.end()); }
  static size_t Processes()
  {
    const std::vector<CProcess*>& stack = CProcess::Stack();
    // Counts the stack by name instead of asking the holder, so a process left behind by a second
    // create would show up.
    return size_t(std::count_if(stack.begin(), stack.end(), [](CProcess* p) { return p->Name() == "EffTest"; }));
  }

  std::unique_ptr<LuaTestState> lua_;
};

TEST_F(EffTestFunctions, WithoutASceneTheyAnswerFalseOrNothing)
{
  EXPECT_EQ(Run("return EFFTEST_Begin(), _EFFTEST_AddObject('box', 0, 0, 0)"), "false,false");
  // These three return nothing. The final 1 shows that none of them raised an error and stopped
  // the chunk.
  EXPECT_EQ(Run("EFFTEST_SetEnable(true) EFFTEST_Capture() EFFTEST_Release() return 1"), "1");
  EXPECT_EQ(Processes(), 0u);
}

TEST_F(EffTestFunctions, TheSceneIsMadeShownSwitchedAndReleased)
{
  const std::string create = "return EFFTEST_Create('" + Text(field_) + "', '" + Text(model_) + "')";
  EXPECT_EQ(Run(create), "true");
  EXPECT_EQ(Run(create), "true");
  EXPECT_EQ(Processes(), 1u) << "a second scene replaces the first";
  CGameProc* process = effect_test_holder();
  ASSERT_NE(process, nullptr);
  // Creating leaves the scenario on top; only EFFTEST_Begin below brings the scene up.
  EXPECT_EQ(CProcess::Top(), script_.get());

  EXPECT_EQ(Run("return _EFFTEST_AddObject('" + Text(model_) + "', 4, 0, -4)"), "true") << "sizes may be left out";
  EXPECT_EQ(Run("return _EFFTEST_AddObject('nosuch', 0, 0, 0, 1, 1, 1, 0, 0, 0)"), "false");

  EXPECT_EQ(Run("return EFFTEST_Begin()"), "true");
  EXPECT_EQ(CProcess::Top(), process);
  // A missing argument counts as false.
  Run("EFFTEST_SetEnable()");
  // One sum covers both flags: 0 means both are off, and 2 below means both are on.
  EXPECT_EQ(process->active + process->visible, 0);
  Run("EFFTEST_SetEnable(true)");
  EXPECT_EQ(process->active + process->visible, 2);

  // The release must also take the object that _EFFTEST_AddObject listed, hence the empty list at
  // the end.
  Run("EFFTEST_Release()");
  EXPECT_EQ(effect_test_holder(), nullptr);
  EXPECT_EQ(Processes(), 0u);
  EXPECT_TRUE(scene_objects().empty());
}

TEST_F(EffTestFunctions, ACaptureKeepsTheDrawnSceneInALayerNamedAfterIt)
{
  Run("EFFTEST_Create('" + Text(field_) + "', '" + Text(model_) + "')");
  // Fills the target with opaque blue, so a pixel of another colour can only come from the scene
  // that the capture draws.
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  Run("EFFTEST_Capture()");
  const CLayer* layer = FindLayer(u"EffTest");
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->texture, nullptr);
  for (const POINT p : {POINT{20, 20}, POINT{640, 600}}) {
    EXPECT_NE(pixel(p.x, p.y), 0xFF0000FFu) << "the scene was drawn";
    // Alpha is masked off on both sides: only the colour of the layer has to match the screen.
    EXPECT_EQ(texel(layer->texture->texture, p.x, p.y) & 0xFFFFFF, pixel(p.x, p.y) & 0xFFFFFF) << p.x << "," << p.y;
  }
}

TEST_F(EffTestFunctions, NamesThatLeaveTheDataAreRefused)
{
  const std::string actor = Text(model_);
  // The three ways out are a parent folder, an absolute path and a parent folder with backslashes.
  // Four backslashes here are two in the Lua source and one in the name.
  for (const std::string& call : {"EFFTEST_Create('../" + Text(field_) + "', '" + actor + "')",
                                  "EFFTEST_Create('" + Text(field_) + "', '/tmp/" + actor + "')",
                                  "EFFTEST_Create('" + Text(field_) + "', '..\\\\..\\\\" + actor + "')"}) {
    log_lines log;
    EXPECT_EQ(Run("return " + call), "false") << call;
    EXPECT_NE(log.take().find("EFFTEST_Create: refused a path outside the data"), std::string::npos) << call;
    EXPECT_EQ(Processes(), 0u) << call;
  }
  // A valid scene has to exist first. Without one _EFFTEST_AddObject returns false anyway, and the
  // refusal of the path would not be reached.
  Run("EFFTEST_Create('" + Text(field_) + "', '" + actor + "')");
  log_lines log;
  EXPECT_EQ(Run("return _EFFTEST_AddObject('../../box', 0, 0, 0)"), "false");
  EXPECT_NE(log.take().find("_EFFTEST_AddObject: refused a path outside the data"), std::string::npos);
}

TEST_F(EffTestFunctions, WrongArgumentsRaiseTheBindingError)
{
  // '[no object]' is the complaint about one argument too many: _EFFTEST_AddObject takes up to
  // ten, and the row here passes eleven. A number is not converted to a boolean either.
  const std::pair<const char*, const char*> rows[] = {
      {"EFFTEST_Begin(1)", "'[no object]' expected"},
      {"EFFTEST_Create({})", "'string' expected"},
      {"EFFTEST_Create('a', 'b', 'c')", "'[no object]' expected"},
      {"_EFFTEST_AddObject('a', 0, 0)", "'number' expected"},
      {"_EFFTEST_AddObject('a', 0, 0, 0, 1, 1, 1, 0, 0, 0, 0)", "'[no object]' expected"},
      {"EFFTEST_SetEnable(1)", "'boolean' expected"},
  };
  for (const auto& [code, expected] : rows) {
    std::string error;
    // If the call raises nothing, error stays empty and the search below fails, so a wrongly
    // accepted call is caught too.
    lua_->Run(code, &error);
    EXPECT_NE(error.find(expected), std::string::npos) << code << ": " << error;
  }
}

}  // namespace
