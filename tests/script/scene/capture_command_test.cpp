// The capture command: the screen taken into a layer once, or again each
// period while the layer lasts, read back as pixels.
#include <gtest/gtest.h>

#include "scene_fixture.h"
#include "script/scene/picture_commands.h"
#include "script/scenario_process.h"
#include "script/scene/scene_draw.h"

namespace {

class CaptureCommandTest : public SceneTest {};

TEST_F(CaptureCommandTest, ANegativePriorityIsOneAndNoNameEmptiesTheScene)
{
  ColorLayer(u"a", 5);
  CaptureCommand(u"cap", u"", -3, 1, 0);
  const SceneObjectEntry* entry = FindEntryByName(u"cap");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->priority, 1);
  EXPECT_EQ(SceneState().current_layer, u"cap");
  EXPECT_EQ(SceneState().live_capture_period, 0);

  CaptureCommand(u"", u"", 4, 1, 0);
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"BG"});
  EXPECT_EQ(SceneState().current_layer, u"BG");
}

TEST_F(CaptureCommandTest, AHeldCaptureTakesTheScreenEachPeriodUntilItsLayerGoes)
{
  // Half size in the middle: its top-left quarter shows the screen's corner.
  SceneState().background_color = 0xFFFF0000;
  CaptureCommand(u"cap", u"", 0, 0.5, 0.5);
  SceneState().background_color = 0xFF0000FF;
  DrawScene(1.0f);
  EXPECT_EQ(pixel(10, 10), 0xFF0000FFu);
  EXPECT_EQ(pixel(330, 190), 0xFFFF0000u);

  UpdateSceneObjects(0.25);
  DrawScenario();
  DrawScene(1.0f);
  EXPECT_EQ(pixel(330, 190), 0xFFFF0000u);  // not yet a period
  UpdateSceneObjects(0.25);
  DrawScenario();
  DrawScene(1.0f);
  EXPECT_EQ(pixel(330, 190), 0xFF0000FFu);

  ClearSceneObjects(u"cap");
  DrawScenario();
  EXPECT_EQ(SceneState().live_capture_period, 0);
  SceneState().background_color = 0xFFFF0000;
  CaptureCommand(u"cap", u"", 0, 0.5, 0);
  SceneState().background_color = 0xFF00FF00;
  UpdateSceneObjects(1);
  DrawScenario();
  DrawScene(1.0f);
  EXPECT_EQ(pixel(330, 190), 0xFFFF0000u);
}

}  // namespace
