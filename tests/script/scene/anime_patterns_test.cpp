// Difference pictures and animation patterns: the steps a pattern text
// makes, patches and pages pasted onto a layer, read back as pixels.
#include <gtest/gtest.h>

#include "foundation/file_layer.h"
#include "foundation/resource_paths.h"
#include "scene_fixture.h"
#include "script/scene/anime_patterns.h"
#include "script/scene/picture_commands.h"
#include "script/scene/picture_pages.h"
#include "script/scene/scene_draw.h"
#include "shell/settings.h"

namespace {

// Turns pattern texts into steps on a layer, then plays or patches pictures there and checks the
// result as pixels. Background() must run before pages are preloaded or patches made, since it
// creates the layer "BG" they go to. From there UpdateSceneObjects moves the pattern on, DrawScene
// renders, and pixel() reads the result. The limit setting is a global, so TearDown puts it back
// for later tests.
class AnimePatternsTest : public SceneTest {
 protected:
  void TearDown() override
  {
    settings::LimitDifferenceCG = 0;
    SceneTest::TearDown();
  }
  static std::vector<int32_t> Pages(const AnimationPattern& pattern)
  {
    std::vector<int32_t> pages;
    // Wait and branch steps are skipped, so "p1s50p2w100" would give {1, 2}.
    for (const AnimationStep& step : pattern)
      if (step.kind == AnimationStep::Frame) pages.push_back(step.page);
    return pages;
  }
  // A 700 x 200 grey background layer "BG" from the visual folder.
  CLayer* Background()
  {
    background_ = std::make_unique<ScenePicture>("visual", "base", 700, 200, 0xFF808080);
    // The empty layer name ends up on "BG", which is why the lookup below finds the picture there.
    SetLayerPicture(background_->name(), u"", 255, 255, 255, 255, -1, -1, -1);
    return FindLayer(u"BG");
  }
  std::unique_ptr<ScenePicture> background_;
};

TEST_F(AnimePatternsTest, PatternTextsMakeTheirSteps)
{
  CLayer* layer = ColorLayer(u"L");
  struct Case {
    const char* text;
    std::vector<int32_t> pages;
  };
  // Case does not matter, a comma adds a page and a range may count down: "P5,2-0" gives 5, then
  // 2, 1, 0. Unknown letters are passed over, and a "p" without a number makes no step.
  const Case cases[] = {
      {"p0-3", {0, 1, 2, 3}}, {"P5,2-0", {5, 2, 1, 0}}, {"p3 , 1-2", {3, 1, 2}}, {"x p7 q", {7}}, {"p", {}},
  };
  for (const Case& c : cases) {
    // A text appends to a pattern of the same name, so without this each case would also hold the
    // pages of the one before.
    layer->patterns.clear();
    SetAnimationText(u"L", "a", c.text);
    EXPECT_EQ(Pages(layer->patterns["a"]), c.pages) << c.text;
  }

  layer->patterns.clear();
  // "s50" applies to the frames after it: p1 keeps the default 0.1 s and p2 gets 0.05 s.
  SetAnimationText(u"L", "a", "p1s50p2w100W-300w");
  SetAnimationText(u"", "b", "p9");  // the current layer: none
  SceneState().current_layer = u"L";
  SetAnimationText(u"", "a", "p4a[x, y]A[z]");
  const AnimationPattern& a = layer->patterns["a"];
  // Three frames, three waits and one branch, because the adjacent a[x, y] and A[z] merge. It
  // asserts, since the indexing below needs all seven.
  ASSERT_EQ(a.size(), 7u);
  EXPECT_DOUBLE_EQ(a[0].time, 0.1);
  EXPECT_DOUBLE_EQ(a[1].time, 0.05);
  EXPECT_EQ(a[2].kind, AnimationStep::Wait);
  EXPECT_DOUBLE_EQ(a[2].minimum, 0.1);
  EXPECT_DOUBLE_EQ(a[2].maximum, 0.1);
  EXPECT_DOUBLE_EQ(a[3].minimum, 0.1);  // "w-m" keeps the minimum
  EXPECT_DOUBLE_EQ(a[3].maximum, 0.3);
  EXPECT_DOUBLE_EQ(a[3].time, 0.2);
  EXPECT_DOUBLE_EQ(a[4].maximum, 0.1);  // a bare "w" keeps it too
  EXPECT_EQ(a[5].page, 4);              // the second text appended
  EXPECT_DOUBLE_EQ(a[5].time, 0.1);     // with its own frame time
  EXPECT_EQ(a[6].kind, AnimationStep::Branch);
  EXPECT_EQ(a[6].names, (std::vector<std::string>{"x", "y", "z"}));
  // Uses count() because operator[] would itself create the entry.
  EXPECT_EQ(layer->patterns.count("b"), 0u);
}

TEST_F(AnimePatternsTest, APatternShowsItsPagesInTurnAndHoldsTheLast)
{
  CLayer* layer = Background();
  ASSERT_NE(layer, nullptr);
  const ScenePicture green("visual", "page_g", 8, 8, 0xFF00FF00);
  const ScenePicture blue("visual", "page_b", 8, 8, 0xFF0000FF);
  // The return value is the page's index on the layer, the number that "p0-1" refers to; -1 means
  // no such layer.
  EXPECT_EQ(PreloadAnimePage(green.name(), u"", 0, 0), 0);
  EXPECT_EQ(PreloadAnimePage(blue.name(), u"BG", 8, 0), 1);
  EXPECT_EQ(PreloadAnimePage(blue.name(), u"none", 8, 0), -1);
  SetAnimationText(u"BG", "blink", "p0-1");
  PlayAnimation(*layer, "blink");
  UpdateSceneObjects(0.05);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(2, 2), 0xFF00FF00u);
  EXPECT_EQ(pixel(10, 2), 0xFF808080u);
  // 0.15 s in total is past the first frame's 0.1 s, so page 1 is pasted at x = 8.
  UpdateSceneObjects(0.1);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(10, 2), 0xFF0000FFu);
  // Ten more seconds leave the elapsed time at 0.2, the length of both frames.
  for (int i = 0; i < 20; ++i) UpdateSceneObjects(0.5);
  EXPECT_EQ(layer->pattern_frame, 1);
  EXPECT_DOUBLE_EQ(layer->pattern_elapsed, 0.2);

  // A branch goes on with one of its patterns.
  SetAnimationText(u"BG", "loop", "p0a[blink]");
  PlayAnimation(*layer, "loop");
  UpdateSceneObjects(0.15);
  EXPECT_EQ(layer->pattern_name, "blink");
}

TEST_F(AnimePatternsTest, LimitedDifferencePicturesStayBelow512)
{
  Background();
  const ScenePicture red("visual", "patch_r", 8, 8, 0xFFFF0000);
  settings::LimitDifferenceCG = 1;
  // The background is 700 wide, so grey at x = 602 means the patch was refused, not that it fell
  // off the layer.
  PatchLayer(red.name(), u"", 600, 0);
  PatchLayer(red.name(), u"BG", 100, 100);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(602, 2), 0xFF808080u);
  EXPECT_EQ(pixel(102, 102), 0xFFFF0000u);
  settings::LimitDifferenceCG = 0;
  PatchLayer(red.name(), u"BG", 600, 0);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(602, 2), 0xFFFF0000u);
  EXPECT_FALSE(file_exists(make_user_file_path(user_file_kinds, 0, u"LimitDifferenceCGCheck.dat")));
}

}  // namespace
