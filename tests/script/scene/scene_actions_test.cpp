// The action queues of scene objects: waits hand on their leftover time,
// skipping completes actions, rewinds repeat a stretch, and the driver
// removes the objects whose queue ended.
#include <gtest/gtest.h>

#include <cmath>

#include "script/log_capture.h"
#include "scene_fixture.h"

namespace {

// Moves to an absolute position, while MoveBy below adds to the position at which the action
// starts. MakeAction takes the seconds as the action's duration.
SceneAction MoveTo(float x, float y, double seconds) { return MakeAction(ActionMoveTo, x, y, seconds, 0); }
SceneAction MoveBy(float x, double seconds) { return MakeAction(ActionMoveBy, x, 0, seconds, 0); }
// The target alpha goes through MakeIntAction, because a fade stores its value as an integer and
// not as a float.
SceneAction Fade(int32_t alpha, double seconds) { return MakeIntAction(ActionFade, alpha, seconds); }
// Builds the actions that work by name: a label and the rewind that looks for it carry the same
// text and take no time.
SceneAction Labelled(int32_t type, const char16_t* text)
{
  SceneAction action = MakeAction(type, 0, 0, 0, 0);
  action.text = text;
  return action;
}

TEST_F(SceneTest, AFinishedWaitHandsItsLeftoverTimeToTheNextAction)
{
  CLayer* layer = ColorLayer(u"L");
  // Both the shown and the base position are set, so the move starts from a known 0.
  layer->position[0] = layer->base_position[0] = 0;
  layer->actions = {MoveTo(100, 0, 1.0), Fade(0, 0.5)};
  // Three frames of 0.4 s make 1.2 s. The move uses 1.0 s, and the 0.2 s left over are credited to
  // the fade, which has begun but not yet changed the colour. The finished move stays in the queue
  // with its active flag cleared, which is why the fade is still at index 1.
  for (int frame = 0; frame < 3; ++frame) RunLayerActions(*layer, 0.4);
  EXPECT_EQ(layer->position[0], 100.0f);
  EXPECT_FALSE(layer->actions[0].flags & SceneAction::FLAG_ACTIVE);
  EXPECT_DOUBLE_EQ(layer->actions[1].elapsed, 0.4 * 3 - 1.0);
  EXPECT_EQ(layer->color >> 24, 0xFFu);  // the fade only began
  // Brings the fade to 0.4 of its 0.5 s, that is 80 %: 255 x 0.2 = 51, or 0x33.
  RunLayerActions(*layer, 0.2);
  EXPECT_EQ(layer->color >> 24, 0x33u);  // 0.4 of its 0.5 s
}

TEST_F(SceneTest, ANegativeDurationRunsAlongsideTheNextAction)
{
  CLayer* layer = ColorLayer(u"L");
  // The sign only says that the next action need not wait; the move still takes 1.0 s. After 0.5 s
  // both are halfway: 50 of 100 pixels, and the alpha at about half of 255.
  layer->actions = {MakeAction(ActionMoveBy, 100, 0, -1.0, 0), Fade(0, 1.0)};
  const float start = layer->position[0];
  RunLayerActions(*layer, 0.25);
  RunLayerActions(*layer, 0.25);
  EXPECT_EQ(layer->position[0], start + 50);
  EXPECT_EQ(layer->color >> 24, 0x80u);
}

TEST_F(SceneTest, SkippingCompletesEveryActionInTheFrameItIsReached)
{
  StoreSystemFlagValue(MsgSkipFlag, 1);
  CLayer* layer = ColorLayer(u"L");
  layer->actions = {MoveTo(30, 40, 5.0), Fade(16, 5.0)};
  // One frame of 0.01 s completes two actions of 5 s each. With nothing left to run, the queue is
  // emptied as well.
  RunLayerActions(*layer, 0.01);
  EXPECT_EQ(layer->position[0], 30.0f);
  EXPECT_EQ(layer->position[1], 40.0f);
  EXPECT_EQ(layer->color >> 24, 16u);
  EXPECT_TRUE(layer->actions.empty());
}

TEST_F(SceneTest, ARewindRepeatsTheActionsAfterItsLabel)
{
  CLayer* layer = ColorLayer(u"L");
  const float start = layer->position[0];
  layer->actions = {MoveBy(5, 0), Labelled(ActionLabel, u"loop"), MoveBy(10, 0.1), Fade(0, 0.1),
                    Labelled(ActionRewind, u"loop")};
  // Each pass: the move begins, ends, the fade ends and the rewind re-arms.
  for (int frame = 0; frame < 5; ++frame) RunLayerActions(*layer, 0.1);
  // The move by 5 stands before the label and counts once. The move by 10 ends in frames 2 and 5,
  // with the rewind in frame 3 between them, which makes 20.
  EXPECT_EQ(layer->position[0], start + 5 + 20);
  // A rewind only arms the actions again, so the queue keeps its five entries.
  EXPECT_EQ(layer->actions.size(), 5u);
}

TEST_F(SceneTest, ARewindToAMissingLabelSaysSoAndRestartsTheQueue)
{
  CLayer* layer = ColorLayer(u"L");
  const float start = layer->position[0];
  layer->actions = {MoveBy(10, 0.1), Labelled(ActionRewind, u"x")};
  LogCapture log;
  // With no label to find, the rewind goes back to the first action. The move begins in frame 1,
  // ends in frame 2 together with the rewind, begins again in frame 3 and ends in frame 4: twice
  // 10 pixels.
  for (int frame = 0; frame < 4; ++frame) RunLayerActions(*layer, 0.1);
  EXPECT_NE(log.Text().find("rewind error. is not found label [x]"), std::string::npos);
  EXPECT_EQ(layer->position[0], start + 20);
}

TEST_F(SceneTest, WhileSkippingARewindLoopReArmsEachFrame)
{
  StoreSystemFlagValue(MsgSkipFlag, 1);
  CLayer* layer = ColorLayer(u"L");
  const float start = layer->position[0];
  layer->actions = {Labelled(ActionLabel, u"a"), MoveBy(10, 1.0), Labelled(ActionRewind, u"a")};
  // Skipping completes each move at once, so a rewind that went on within the same frame would
  // loop without end. One pass per frame gives 3 x 10 pixels.
  for (int frame = 0; frame < 3; ++frame) RunLayerActions(*layer, 0.016);
  EXPECT_EQ(layer->position[0], start + 30);
}

TEST_F(SceneTest, ShakesMoveLayersByHundredthsAndSpritesByWholePixels)
{
  const std::u16string file = files_.Write("shake", R"({"tag":"SPA2"})");
  CLayer* layer = ColorLayer(u"L");
  CSprite* sprite = CreateSpriteObject(u"S", file.c_str());
  ASSERT_NE(sprite, nullptr);
  // The same strength of 0.5 goes to both objects. A layer moves by up to 49 hundredths of a
  // pixel, while for a sprite it comes to less than one whole pixel, so the sprite stays at 0.
  layer->actions = {MakeAction(ActionShake, 0.5f, 0.5f, 0, 0)};
  sprite->actions = {MakeAction(ActionShake, 0.5f, 0.5f, 0, 0)};
  const float base = layer->base_position[0];
  bool layer_moved = false;
  for (int frame = 0; frame < 40; ++frame) {
    RunLayerActions(*layer, 1.0 / 30);
    RunSpriteActions(*sprite, 1.0 / 30);
    EXPECT_LE(std::fabs(layer->position[0] - base), 0.49f + 1e-6f);
    // A single frame may happen to shake by nothing, so the test asks only that the layer moved in
    // at least one of the 40 frames.
    layer_moved = layer_moved || layer->position[0] != base;
    EXPECT_EQ(sprite->x, 0.0f);
  }
  EXPECT_TRUE(layer_moved);
}

TEST_F(SceneTest, AnEndActionTakesItsObjectOutOfTheScene)
{
  const std::u16string file = files_.Write("end", R"({"tag":"SPA2"})");
  ColorLayer(u"stays");
  CLayer* going = ColorLayer(u"goes");
  going->actions = {Fade(0, 0.1), MakeAction(ActionEnd, 0, 0, 0, 0)};
  CSprite* sprite = CreateSpriteObject(u"sprite", file.c_str());
  sprite->actions = {MakeAction(ActionEnd, 0, 0, 0, 0)};
  // The sprite's queue starts with the end action, so it leaves in this first update. The layer is
  // still in its 0.1 s fade and goes only in the second one.
  UpdateSceneObjects(0.05);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"stays", u"goes"}));
  UpdateSceneObjects(0.2);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"stays"}));
}

TEST_F(SceneTest, PriorityAndColourActions)
{
  CLayer* layer = ColorLayer(u"L", 3, 0xFF000000);
  layer->actions = {MakeIntAction(ActionPriority, 42, 0), MakeIntAction(ActionColor, int32_t(0x80FF2040), 1.0)};
  RunLayerActions(*layer, 0.25);
  // The priority takes no time, so the colour change gets both frames and stands at half. Each
  // channel is blended by itself with the fraction dropped: FF to 80 gives BF, 00 to FF gives 7F,
  // 00 to 20 gives 10 and 00 to 40 gives 20.
  RunLayerActions(*layer, 0.25);
  // The priority is kept in the scene entry and not in the layer, so it is looked up through the
  // entry.
  EXPECT_EQ(FindEntryOfLayer(layer)->priority, 42);
  EXPECT_EQ(layer->color, 0xBF7F1020u);
}

}  // namespace
