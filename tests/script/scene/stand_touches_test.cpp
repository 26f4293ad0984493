// Touch areas and idle calls of standing pictures: which clicks call what,
// and when a picture left alone calls its idle function.
#include <gtest/gtest.h>

#include "scene_fixture.h"
#include "script/scene/select_menu.h"
#include "script/scene/stand_touches.h"
#include "script/null_script_services.h"
#include "script/script_services.h"

namespace {

std::vector<std::string> g_calls;

// Stands in for the script call and only notes the function's name, so a test can check both which
// functions were called and in what order.
void Record(const std::string& function) { g_calls.push_back(function); }

// Touch entries and the choice state are global and outlive a test, so they are reset here along
// with the scene. The two helpers pass input and time in directly, which makes the results
// independent of the real mouse and clock.
class StandTouchesTest : public SceneTest {
 protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    g_calls.clear();
    StandTouches().clear();
  }
  void TearDown() override
  {
    StandTouches().clear();
    Choices() = {};
    SceneTest::TearDown();
  }
  // The first flag is a click, the second any other input.
  static void Click(int32_t x, int32_t y) { RunStandTouches(0.1, {x, y, true, false}, Record); }
  static void Idle(double step) { RunStandTouches(step, {}, Record); }
};

TEST_F(StandTouchesTest, AreasTakeFractionsOfTheScreenAndTheScreenScale)
{
  main_window::game_area.scale = 1.5;
  SceneState().current_layer = u"cur";
  // An empty layer name stands for the current layer, so this area and the next share the entry
  // cur. A position between -1 and 1 is a fraction of the screen: 0.5 * 1280 * 1.5 = 960 and -0.25
  // * 720 * 1.5 = -270.
  AddStandTouchArea(u"", "f", 0.5f, -0.25f, 100, 0.5f);
  // Exactly 1 and -1 already count as pixels and are only scaled, to 1.5 and -1.5.
  AddStandTouchArea(u"cur", "g", 1, -1, 10, 10);
  AddStandIdleCall(u"other", "h", 3);
  ASSERT_EQ(StandTouches().size(), 2u);
  const std::vector<TouchArea>& areas = StandTouches()[0].areas;
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_FLOAT_EQ(areas[0].x, 960);
  EXPECT_FLOAT_EQ(areas[0].y, -270);
  EXPECT_FLOAT_EQ(areas[0].width, 150);
  EXPECT_FLOAT_EQ(areas[0].height, 0.75f);  // sizes are never fractions
  EXPECT_FLOAT_EQ(areas[1].x, 1.5f);
  EXPECT_FLOAT_EQ(areas[1].y, -1.5f);
  EXPECT_EQ(StandTouches()[1].layer, u"other");
  EXPECT_EQ(StandTouches()[1].idle_calls[0].remaining, 3);
  EXPECT_EQ(FindStandTouchEntry(u"CUR"), nullptr);  // exact names
}

TEST_F(StandTouchesTest, AClickCallsEveryAreaUnderItInOrderOnlyOnAnOpaquePicture)
{
  CLayer* layer = ColorLayer(u"s_a");  // at (0, 0), scale 1
  layer->position[0] = 100, layer->position[1] = 100;
  // The position is the offset of the area's middle from the layer: 100 + 10 gives 110, and half
  // the width to either side gives 100 up to but not including 120.
  AddStandTouchArea(u"s_a", "first", 10, 0, 20, 20);    // x 100..119, y 90..109
  AddStandTouchArea(u"s_a", "second", 20, 10, 20, 20);  // x 110..129, y 100..119
  struct Case {
    int32_t x, y;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {100, 90, {"first"}}, {105, 95, {"first"}}, {120, 100, {"second"}}, {115, 105, {"first", "second"}},
      {99, 100, {}},        {130, 110, {}},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    Click(c.x, c.y);
    EXPECT_EQ(g_calls, c.calls) << c.x << "," << c.y;
  }
  g_calls.clear();
  RunStandTouches(0.1, {115, 105, false, true}, Record);
  EXPECT_TRUE(g_calls.empty());
  // One step below full alpha is enough to make the picture ignore clicks.
  SetPlaneAlpha(*layer, 254);
  Click(115, 105);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(StandTouchesTest, AnIdleCallFiresEachPeriodWithoutInputAndInputRestartsIt)
{
  CLayer* layer = ColorLayer(u"s_b");
  AddStandIdleCall(u"s_b", "idle", 3);
  // This reference into the vectors holds only while no entry or idle call is added or removed.
  const IdleCall& idle = StandTouches()[0].idle_calls[0];
  for (int i = 0; i < 2; ++i) Idle(1);
  EXPECT_TRUE(g_calls.empty());
  Idle(1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"idle"});
  for (int i = 0; i < 3; ++i) Idle(1);
  EXPECT_EQ(g_calls.size(), 2u);

  Idle(2);
  // One second was left and this step would have used it up, but the input wins: the countdown
  // returns to 3 and nothing is called.
  RunStandTouches(1, {0, 0, false, true}, Record);  // an arrow key or a move
  EXPECT_EQ(idle.remaining, 3);
  Idle(2);
  Click(5000, 5000);  // a click anywhere
  EXPECT_EQ(idle.remaining, 3);

  SetPlaneAlpha(*layer, 128);  // a picture fading does not count down
  // The step is longer than the whole period and still neither counts nor calls.
  Idle(5);
  EXPECT_EQ(idle.remaining, 3);
  EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(StandTouchesTest, AChoiceOrTheBacklogFreezesTheCountdowns)
{
  ColorLayer(u"s_c");
  AddStandIdleCall(u"s_c", "idle", 3);
  const IdleCall& idle = StandTouches()[0].idle_calls[0];
  Choices().running = 1;
  // UpdateStandTouches is the outer step that looks at the choice and the backlog;
  // RunStandTouches, used by the other tests, is given its input directly.
  UpdateStandTouches(1);
  EXPECT_EQ(idle.remaining, 3);
  Choices().running = 0;
  {
    struct : null_backlog_service {
      bool view_open() override { return true; }
    } open_backlog;
    // The service is swapped for this block only. Once the old one is back the countdown goes on
    // from 3 to 2.
    scoped_install<backlog_service> installed(scenario_backlog(), open_backlog);
    UpdateStandTouches(1);
    EXPECT_EQ(idle.remaining, 3);
  }
  UpdateStandTouches(1);
  EXPECT_EQ(idle.remaining, 2);
}

TEST_F(StandTouchesTest, AnEntryGoesWithItsLayer)
{
  ColorLayer(u"s_d");
  AddStandIdleCall(u"s_d", "idle", 3);
  // No layer has this name, so the first run drops the entry.
  AddStandIdleCall(u"s_gone", "idle", 3);
  // The area joins the idle call in the entry of s_d, which is why a single entry remains.
  AddStandTouchArea(u"s_d", "touch", 0, 0, 10, 10);
  Idle(1);
  ASSERT_EQ(StandTouches().size(), 1u);
  EXPECT_EQ(StandTouches()[0].layer, u"s_d");
  ClearSceneObjects(u"s_d");
  Idle(1);
  EXPECT_TRUE(StandTouches().empty());
}

}  // namespace
