// Rule transitions as a player sees them: a layer wiped in along a rule
// picture while its alpha grows, through the effect and through the alpha
// test, and the arming and disarming of an entry.
#include <gtest/gtest.h>

#include "backends/shader_device_service.h"
#include "backends/d3d_effect.h"
#include "scene_fixture.h"
#include "script/scene/scene_draw.h"
#include "script/scene/scene_transition.h"
#include "shell/shell_services.h"
#include "shell/shell_utilities.h"
#include "support/scoped_settings.h"

namespace {

constexpr int kWidth = 256, kHeight = 16;

// A rule rising from 0 on the left to 255 on the right, in alpha and grey.
std::vector<uint32_t> RisingRule()
{
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) pixels.push_back(x << 24 | x << 16 | x << 8 | x);
  return pixels;
}

class SceneTransitionTest : public SceneTest {
 protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    previous_device_ = &shell_device().install(shaders_);
  }
  void TearDown() override
  {
    shell_device().install(*previous_device_);
    SceneTest::TearDown();
  }
  // A white picture layer over the rule's width at the screen's corner.
  CLayer* WhiteLayer(const char16_t* name)
  {
    EXPECT_EQ(CreatePictureLayer(white_.name(), 0, 1, 1, false, 0, name), S_OK);
    return FindLayer(name);
  }
  static uint8_t Red(uint32_t argb) { return uint8_t(argb >> 16); }

  const ScenePicture white_{"", "white", kWidth, kHeight, 0xFFFFFFFF};
  const ScenePicture rule_{"trans", "rising", kWidth, kHeight, RisingRule()};
  shader_device_service shaders_;
  device_service* previous_device_ = nullptr;
};

TEST_F(SceneTransitionTest, TheRuleRevealsTheLayerAsItsAlphaGrows)
{
  struct Case {
    bool shaders;
    float time;
    uint8_t alpha;
    uint8_t left, right;  // red at x 10 and x 250
  };
  // The effect and the alpha test agree away from the effect's soft edge:
  // nothing at alpha 0, the rule's high half at 128, everything at 255.
  const Case cases[] = {
      {true, 0.1f, 0, 0, 0},      {true, 0.1f, 128, 0, 255},    {true, 0.1f, 255, 255, 255}, {false, 0.1f, 0, 0, 0},
      {false, 0.1f, 128, 0, 255}, {false, 0.1f, 255, 255, 255}, {false, 0.0f, 128, 0, 255},
  };
  for (const Case& c : cases) {
    const scoped_setting shader_switch(settings::ShaderEnable, c.shaders ? 1 : 0);
    ASSERT_EQ(HasPixelShader20(), c.shaders);
    CLayer* layer = WhiteLayer(u"BG2");
    ASSERT_NE(layer, nullptr);
    SetPlaneAlpha(*layer, c.alpha);
    SetTransition(u"BG2", rule_.name(), c.time);
    const SceneObjectEntry* entry = FindEntryByName(u"BG2");
    ASSERT_NE(entry->rule_texture, nullptr);
    EXPECT_EQ(entry->rule_effect != nullptr, c.shaders);
    DrawScene(1.0f);
    const std::string what = (c.shaders ? "effect" : "alpha test") + std::string(" at alpha ") +
                             std::to_string(c.alpha) + " time " + std::to_string(c.time);
    EXPECT_EQ(Red(pixel(10, 8)), c.left) << what;
    EXPECT_EQ(Red(pixel(250, 8)), c.right) << what;
    EXPECT_EQ(layer->color >> 24, c.alpha) << "the alpha test's opaque draw is undone";
  }
}

TEST_F(SceneTransitionTest, AColourLayerWipesInInItsColourThroughTheEffect)
{
  ASSERT_EQ(CreateColorLayer(u"Red", 0xFFFF0000, 1, kWidth, kHeight), S_OK);
  SetPlaneAlpha(*FindLayer(u"Red"), 128);
  SetTransition(u"Red", rule_.name(), 0.1f);
  ASSERT_NE(FindEntryByName(u"Red")->rule_effect, nullptr);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(250, 8), 0xFFFF0000u);
  EXPECT_EQ(pixel(20, 8), 0xFF000000u);
}

TEST_F(SceneTransitionTest, ANegativeTimeMakesTheRuleOnlyDarkenTheLayer)
{
  // The grey rule scales both the colour and the alpha: x / 255 twice.
  WhiteLayer(u"BG2");
  SetTransition(u"", rule_.name(), -1.0f);
  DrawScene(1.0f);
  EXPECT_LE(Red(pixel(10, 8)), 1);
  EXPECT_NEAR(Red(pixel(128, 8)), 64, 2);
  EXPECT_NEAR(Red(pixel(250, 8)), 245, 2);
}

TEST_F(SceneTransitionTest, ArmingFindsTheEntryByPrefixAndAnEmptyRuleDisarmsIt)
{
  CLayer* layer = WhiteLayer(u"CHARA1");
  SetTransition(u"zz", rule_.name(), 0.2f);  // no such entry: nothing happens
  EXPECT_EQ(FindEntryByName(u"CHARA1")->rule_texture, nullptr);

  SetTransition(u"ch", rule_.name(), 0.2f);
  SceneObjectEntry* entry = FindEntryByName(u"CHARA1");
  ASSERT_NE(entry->rule_texture, nullptr);
  ASSERT_NE(entry->rule_effect, nullptr);
  EXPECT_EQ(entry->rule_value, 0.2f);
  EXPECT_EQ(layer->fvf, D3DPlane::FVF_TWO_SETS);
  EXPECT_EQ(layer->rule_refresh, 1);
  DrawScene(1.0f);
  EXPECT_EQ(layer->rule_refresh, -1);

  // The second entry shares the loaded effect.
  WhiteLayer(u"other");
  SetTransition(u"other", rule_.name(), 0.2f);
  D3DEffect* shared = FindEntryByName(u"other")->rule_effect;
  EXPECT_EQ(shared, entry->rule_effect);
  EXPECT_EQ(shared->refs, 2);
  FindLayer(u"other")->position[1] += 100;
  FindLayer(u"other")->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;

  SetPlaneAlpha(*layer, 0);
  SetTransition(u"ch", u"", 0.2f);
  EXPECT_EQ(entry->rule_texture, nullptr);
  EXPECT_EQ(entry->rule_effect, nullptr);
  EXPECT_EQ(shared->refs, 1);
  DrawScene(1.0f);
  EXPECT_EQ(pixel(250, 8), 0xFF000000u) << "drawn as a plain layer of alpha 0";

  const size_t effects = D3DEffect::all().size();
  ClearSceneObjects(u"other");
  EXPECT_EQ(D3DEffect::all().size(), effects - 1) << "the last entry holding it frees the effect";
}

}  // namespace
