// The scene as a player sees it: background, objects, mosaic, curtain and
// the cross-fade, read back as pixels.
#include <gtest/gtest.h>
#include "backends/d3d_app.h"
#include "scene_fixture.h"
#include "script/scene/scene_draw.h"
#include "shell/process.h"

namespace {

// A process under the scenario that fills the whole target.
class FillProcess : public CProcess {
 public:
  FillProcess(const char* name, D3DCOLOR color) : CProcess(name), color_(color) {}
  // The null rectangle stands for the whole target, margins included. The cast gives it a type and
  // so picks the overload that takes floats.
  void Draw() override { D3D_ColorFill(static_cast<const float*>(nullptr), color_); }

 private:
  D3DCOLOR color_;
};

// Pushed processes are released before the base class tears down, so that none of them is left on
// the stack for the next test.
class SceneDrawTest : public SceneTest {
 protected:
  void TearDown() override
  {
    while (CProcess* top = CProcess::Top()) top->Release();
    SceneTest::TearDown();
  }
  // A 0.75 scale screen: 960 x 720 in the middle of the 1280 x 720 target.
  static void PillarBox()
  {
    main_window::game_area.rect = RECT{160, 0, 1120, 720};
    main_window::game_area.scale = 0.75;
  }
};

TEST_F(SceneDrawTest, AVisibleProcessBelowDrawsTheBackground)
{
  PillarBox();
  SceneState().background_color = 0xFF0000FF;
  new FillProcess("SystemMenu", 0xFF00FF00);  // passed over
  DrawScene(1.0f);
  // The game area runs from x = 160 to 1120, so 640 shows the background colour and 50 lies in the
  // black margin. The green of "SystemMenu" appears in neither place.
  EXPECT_EQ(pixel(640, 360), 0xFF0000FFu);
  EXPECT_EQ(pixel(50, 360), 0xFF000000u);

  CProcess* below = new FillProcess("Camp", 0xFFFF0000);
  // A new process lands at the back of the stack, which is its top. To have Camp lie beneath the
  // others, it is inserted at the front and then its old entry at the back is removed, so the
  // stack holds it just once.
  CProcess::Stack().insert(CProcess::Stack().begin(), CProcess::Stack().back());
  CProcess::Stack().pop_back();
  new CProcess("Script");
  DrawScene(1.0f);
  EXPECT_EQ(pixel(640, 360), 0xFFFF0000u);
  // The process fills the margins too, which the background colour did not; this tells the two
  // apart.
  EXPECT_EQ(pixel(50, 360), 0xFFFF0000u);

  // A hidden process no longer counts as a background, so the scene falls back to its own colour.
  below->visible = 0;
  DrawScene(1.0f);
  EXPECT_EQ(pixel(640, 360), 0xFF0000FFu);
}

TEST_F(SceneDrawTest, ObjectsAreDrawnInPriorityOrder)
{
  // The layer with the higher priority is created first, so drawing in the order of creation would
  // leave green on top. The second pixel, at x = 20, lies outside both layers.
  CLayer* top = ColorLayer(u"top", 20, 0xFFFF0000);
  ColorLayer(u"under", 10, 0xFF00FF00);
  ASSERT_NE(top, nullptr);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(pixel(20, 5), 0xFF000000u);
}

TEST_F(SceneDrawTest, TheCurtainDarkensTheMargins)
{
  // One probe of the picture at a given curtain state. Closing makes a difference at progress 0:
  // an opening curtain has then left the margins white, a closing one has them black.
  struct Case {
    double progress;
    int32_t closing;
    int x;
    uint32_t expected;
  };
  // Full bars at alpha 127 leave 128 of white; bars of 40 % at alpha 51
  // leave 204 within 64 pixels of the edges.
  const Case cases[] = {
      {0.25, 0, 50, 0xFF808080}, {0.25, 0, 159, 0xFF808080}, {0.25, 0, 1200, 0xFF808080}, {0.25, 0, 640, 0xFFFFFFFF},
      {0.1, 0, 50, 0xFFCCCCCC},  {0.1, 0, 100, 0xFFFFFFFF},  {0.1, 0, 1230, 0xFFCCCCCC},  {0.1, 0, 1200, 0xFFFFFFFF},
      {0.25, 1, 50, 0xFF808080}, {0.0, 0, 50, 0xFFFFFFFF},   {0.0, 1, 50, 0xFF000000},
  };
  // The margins are 160 pixels wide. At progress 0.1 the bars have 0.1 / 0.25 = 40 % of that, 64
  // pixels, so x = 50 and 1230 are covered while 100 and 1200 are not.
  PillarBox();
  // A white fill over the whole target gives the curtain something to darken in the margins.
  new FillProcess("Camp", 0xFFFFFFFF);
  for (const Case& c : cases) {
    SceneState().curtain_progress = c.progress;
    SceneState().curtain_closing = c.closing;
    DrawScene(1.0f);
    EXPECT_EQ(pixel(c.x, 360), c.expected) << c.progress << " " << c.closing << " at " << c.x;
  }
}

TEST_F(SceneDrawTest, AMosaicLayerSamplesOneTexelPerBlock)
{
  ASSERT_EQ(CreateColorLayer(u"red", 0xFFFF0000, 0, 1280, 720), S_OK);
  ASSERT_EQ(CreateColorLayer(u"blue", 0xFF0000FF, 1, 2, 720), S_OK);
  // The strip begins at 641, inside the four-pixel block from 640 to 643, so that block holds both
  // red and blue. The position is written directly, so the transform has to be marked dirty for
  // the move to show.
  FindLayer(u"blue")->position[0] = 641;
  FindLayer(u"blue")->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  DrawScene(1.0f);
  EXPECT_EQ(pixel(640, 100), 0xFFFF0000u);
  EXPECT_EQ(pixel(641, 100), 0xFF0000FFu);

  ASSERT_EQ(CreateColorLayer(u"mosaic", 0xFFFFFFFF, 2, 1280, 720), S_OK);
  CLayer* mosaic = FindLayer(u"mosaic");
  mosaic->actions = {MakeAction(ActionBlend, 0, 0, 0, 0)};
  // For this blend action, -1 in the first value and 4 in the second give a mosaic with blocks of
  // 4 pixels. Running the queue with no time is enough to apply it.
  mosaic->actions[0].value1 = uint32_t(-1);
  mosaic->actions[0].value2 = 4;
  RunLayerActions(*mosaic, 0);
  ASSERT_EQ(mosaic->mosaic_block, 4);
  DrawScene(1.0f);
  ASSERT_NE(mosaic->texture, nullptr);
  // One texel per block: 1280 / 4 = 320 and 720 / 4 = 180.
  EXPECT_EQ(mosaic->texture->width, 320u);
  EXPECT_EQ(mosaic->texture->height, 180u);
  // Both coordinates are multiples of 4, so this pixel is the corner of a block. It was plain red
  // before; now it takes the colour sampled for the whole block, which the strip has changed.
  const uint32_t block = pixel(640, 100);
  EXPECT_NE(block, 0xFFFF0000u);
  for (int x = 640; x < 644; ++x)
    for (int y = 100; y < 104; ++y) EXPECT_EQ(pixel(x, y), block) << x << "," << y;
  // A block away from the strip stays pure red, so the white that the mosaic layer was created
  // with does not show.
  EXPECT_EQ(pixel(600, 100), 0xFFFF0000u);
}

TEST_F(SceneDrawTest, ACrossFadeCoversTheChangeAndLeavesAfterItsFade)
{
  SceneState().background_color = 0xFF00FF00;
  // The fade object holds the picture as it is at this moment, so the scene has to be changed
  // after the call. At priority 199 it lies over the new layer at 50.
  ASSERT_TRUE(CrossFadeScene(0.5f));
  SceneObjectEntry* fade = FindEntryByName(u"FADE");
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->priority, 199);
  SceneState().background_color = 0xFFFF0000;
  ColorLayer(u"new", 50, 0xFF0000FF);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(640, 360), 0xFF00FF00u);  // the old picture still covers
  // Three updates make 0.9 s, more than the 0.5 s of the fade, after which the object removes
  // itself.
  for (int frame = 0; frame < 3; ++frame) UpdateSceneObjects(0.3);
  EXPECT_EQ(FindEntryByName(u"FADE"), nullptr);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(640, 360), 0xFFFF0000u);
  EXPECT_EQ(pixel(5, 5), 0xFF0000FFu);
}

TEST_F(SceneDrawTest, APictureLayerShowsItsPictureFromTheScreensCorner)
{
  const ScenePicture picture("", "layer", 100, 50, 0xFF20C040);
  ASSERT_EQ(CreatePictureLayer(picture.name(), 0, 1, 1, false, 0, nullptr), S_OK);
  const CLayer* bg = FindLayer(u"BG");
  ASSERT_NE(bg, nullptr);
  // A layer's position is its centre: half of 100 x 50 puts the picture's corner at (0, 0). It
  // then covers x from 0 to 99, and the pixel at 100 is black again. The null name gave the layer
  // the name "BG".
  EXPECT_EQ(bg->position[0], 50.0f);
  EXPECT_EQ(bg->position[1], 25.0f);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(0, 0), 0xFF20C040u);
  EXPECT_EQ(pixel(99, 49), 0xFF20C040u);
  EXPECT_EQ(pixel(100, 10), 0xFF000000u);
}

TEST_F(SceneDrawTest, AKeptSourceIsCopiedIntoTheLayerWhenDrawn)
{
  const ScenePicture picture("", "kept", 16, 16, 0xFF3060A0);
  ASSERT_EQ(CreatePictureLayer(picture.name(), 0, 1, 1, true, 0, u"K"), S_OK);
  CLayer* layer = FindLayer(u"K");
  ASSERT_NE(layer->source_texture, nullptr);
  EXPECT_EQ(layer->source_dirty, 1);
  EXPECT_EQ(*layer->texture->path, picture.name());
  // The source carries the picture's name with a suffix, so the two textures of the layer can be
  // told apart.
  EXPECT_EQ(*layer->source_texture->path, std::u16string(picture.name()) + u"(Tmp)");
  // The copy is made by the draw itself, which also clears the dirty mark; until then the layer's
  // own texture is not up to date.
  DrawScene(1.0f);
  EXPECT_EQ(layer->source_dirty, 0);
  EXPECT_EQ(pixel(8, 8), 0xFF3060A0u);
}

}  // namespace
