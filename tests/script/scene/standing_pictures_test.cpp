// Standing pictures as a player sees them: where they stand, how they are
// replaced, moved and removed, read back as pixels where it shows.
#include <gtest/gtest.h>

#include "scene_fixture.h"
#include "script/scene/scene_draw.h"
#include "script/scene/standing_pictures.h"

namespace {

// Pictures are real files made for each test and placed through StandCommand, the call under test.
// The effect switch is a stored flag that would carry over into later tests, so TearDown turns it
// off.
class StandingPicturesTest : public SceneTest {
 protected:
  void TearDown() override
  {
    StoreSystemFlagValue(AdvEffectEnable, 0);
    SceneTest::TearDown();
  }
  // Returns the picture's name so that the caller can look its entry up afterwards.
  static std::u16string Stand(const ScenePicture& picture, int32_t place, double time = 0)
  {
    StandCommand(picture.name(), place, time, 0);
    return picture.name();
  }
  static void Settle()
  {
    // Two seconds in four steps, more than the longest time of 1.0 that these tests pass.
    for (int frame = 0; frame < 4; ++frame) UpdateSceneObjects(0.5);
  }
  static const SceneObjectEntry* Entry(const std::u16string& name) { return FindEntryByName(name); }
};

TEST_F(StandingPicturesTest, EachPlaceHasItsPositionScaleAndPriority)
{
  // A pillar-boxed screen: the places lie within the scene area.
  main_window::game_area.rect = RECT{160, 0, 1120, 720};
  // The scene area is 960 wide and starts at x 160, so place 4 at a quarter lies at 160 + 240 =
  // 400 and place 7 at a fifth at 160 + 192 = 352. Heights are shares of 720: 0.45 gives 324.
  main_window::game_area.scale = 0.75;
  struct Case {
    int32_t place;
    float x, y, scale;
    int32_t priority;
  };
  const Case cases[] = {
      {2, 640, 388.8f, 1.2f, 120}, {3, 640, 324, 0.8f, 110}, {4, 400, 324, 0.8f, 108},
      {5, 880, 324, 0.8f, 109},    {6, 640, 360, 0.6f, 100}, {7, 352, 360, 0.6f, 98},
      {8, 928, 360, 0.6f, 99},     {9, 352, 324, 0.8f, 106}, {10, 928, 324, 0.8f, 107},
  };
  for (const Case& c : cases) {
    // The place is part of the name, so each round stands a new picture rather than moving the
    // last one.
    const ScenePicture picture("stand", "s_place" + std::to_string(c.place) + "_", 8, 8, 0xFFFFFFFF);
    const std::u16string name = Stand(picture, c.place);
    const SceneObjectEntry* entry = Entry(name);
    ASSERT_NE(entry, nullptr) << c.place;
    EXPECT_EQ(entry->kind, 1);
    EXPECT_EQ(entry->priority, c.priority) << c.place;
    EXPECT_FLOAT_EQ(entry->layer->position[0], c.x) << c.place;
    EXPECT_FLOAT_EQ(entry->layer->position[1], c.y) << c.place;
    // The screen scale multiplies the place's own: 0.8 * 0.75 = 0.6 for place 4.
    EXPECT_FLOAT_EQ(entry->layer->scale[0], c.scale * 0.75f) << c.place;
    EXPECT_EQ(entry->layer->stand_position, c.place);
  }
}

TEST_F(StandingPicturesTest, PlaceOneForAFigureNotOnScreenStandsItInTheMiddle)
{
  const ScenePicture picture("stand", "s_mid", 100, 200, 0xFF20C040);
  const std::u16string name = Stand(picture, 1);
  const SceneObjectEntry* entry = Entry(name);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->priority, 110);
  // Place 1 is not a position of its own: it means wherever the figure already stands, and falls
  // back to place 3.
  EXPECT_EQ(entry->layer->stand_position, 3);
  DrawScene(1.0f);
  // 100 x 200 at scale 0.8 around (640, 324).
  EXPECT_EQ(pixel(640, 324), 0xFF20C040u);
  // The scaled picture is 80 x 160 and covers x 600 to 680 and y 244 to 404. This point is just
  // inside its corner, the next two just outside its left and lower edges.
  EXPECT_EQ(pixel(601, 245), 0xFF20C040u);
  EXPECT_EQ(pixel(596, 324), 0xFF000000u);
  EXPECT_EQ(pixel(640, 410), 0xFF000000u);
}

TEST_F(StandingPicturesTest, AtPlaceOneAVariantAfterADigitIsReplacedInPlace)
{
  const ScenePicture first("stand", "s_v01_", 40, 40, 0xFFFF0000);
  const ScenePicture second("stand", "s_v02_", 40, 40, 0xFF0000FF);
  Stand(first, 4);
  // The names first differ at the digit after s_v0, so both count as one figure. The second
  // picture takes over place 4 and priority 108, and the first one leaves the scene.
  Stand(second, 1);
  Settle();
  EXPECT_EQ(Entry(first.name()), nullptr);
  const SceneObjectEntry* entry = Entry(second.name());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->layer->stand_position, 4);
  EXPECT_EQ(entry->priority, 108);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(320, 324), 0xFF0000FFu);

  // Parting at a letter is another figure: it stands at place 3 beside.
  const ScenePicture a("stand", "s_wa", 40, 40, 0xFFFF0000);
  const ScenePicture b("stand", "s_wb", 40, 40, 0xFF00FF00);
  Stand(a, 4);
  Stand(b, 1);
  ASSERT_NE(Entry(a.name()), nullptr);
  ASSERT_NE(Entry(b.name()), nullptr);
  EXPECT_EQ(Entry(b.name())->layer->stand_position, 3);
}

TEST_F(StandingPicturesTest, AMissingPictureTakesTheFormOfItsSide)
{
  const ScenePicture right("stand", "s_side", 20, 20, 0xFF0000FF, "r");
  const ScenePicture left("stand", "s_side", 20, 20, 0xFFFF0000, "l");
  // name() leaves the suffix out, so no file has exactly this name. Place 5 on the right finds the
  // form ending in r, and place 4 below the one ending in l.
  Stand(right, 5);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(960, 324), 0xFF0000FFu);
  // An empty name clears just the given place; with time 0 the picture is gone before any update
  // runs.
  StandCommand(u"", 5, 0, 0);
  EXPECT_TRUE(SceneObjects().empty());
  Stand(left, 4);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(320, 324), 0xFFFF0000u);
}

TEST_F(StandingPicturesTest, AMoveKeepsThePictureAndTakesTheFadeTimeOnlyWithEffects)
{
  for (const bool effects : {true, false}) {
    StoreSystemFlagValue(AdvEffectEnable, effects ? 1 : 0);
    const ScenePicture picture("stand", effects ? "s_move_on" : "s_move_off", 20, 20, 0xFFFFFFFF);
    Stand(picture, 4, 1.0);
    // The picture has to be fully faded in before the move, or leftover actions would upset the
    // count of two below.
    UpdateSceneObjects(0);
    Settle();
    CLayer* layer = FindLayer(picture.name());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->color >> 24, 255u);
    Stand(picture, 5, 1.0);
    // The same pointer shows that the layer was moved, not made anew.
    EXPECT_EQ(FindLayer(picture.name()), layer);
    ASSERT_EQ(layer->actions.size(), 2u);
    EXPECT_EQ(layer->actions[0].type, ActionMoveTo);
    // The move does not hold back the action behind it, so position and scale change together.
    EXPECT_EQ(layer->actions[0].flags & SceneAction::FLAG_WAIT, 0u);
    EXPECT_EQ(layer->actions[1].type, ActionScale);
    // Without effects the actions are still queued, but with no duration, so the picture jumps.
    EXPECT_EQ(layer->actions[0].duration, effects ? 1.0 : 0.0);
    EXPECT_EQ(layer->actions[1].duration, effects ? 1.0 : 0.0);
    UpdateSceneObjects(0);
    UpdateSceneObjects(0.5);
    if (effects) {
      EXPECT_FLOAT_EQ(layer->position[0], 640);  // halfway from 320 to 960
    }
    Settle();
    EXPECT_FLOAT_EQ(layer->position[0], 960);
    EXPECT_EQ(Entry(picture.name())->priority, 109);
    // Clears the scene for the round with effects off.
    StandCommand(u"", 1, 0, 0);
  }
}

TEST_F(StandingPicturesTest, AnEmptyNameAtPlaceOneRemovesEveryStandingPictureOnly)
{
  ColorLayer(u"BG", 0, 0xFF404040);
  const ScenePicture a("stand", "s_all_a", 20, 20, 0xFFFF0000);
  const ScenePicture b("stand", "s_all_b", 20, 20, 0xFF00FF00);
  Stand(a, 4);
  Stand(b, 5);
  // Place 1 with an empty name means all places. BG was made as a plain layer, not through
  // StandCommand, so it stays.
  StandCommand(u"", 1, 0, 0);
  Settle();
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"BG"});
}

}  // namespace
