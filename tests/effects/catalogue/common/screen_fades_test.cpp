// The screen fade, the field fade and the effect lights: what they show over
// their time, the device states they leave as they found them, and the
// device lights they take and give back.
#include <gtest/gtest.h>

#include "backends/d3d_fixture.h"
#include "backends/device_state_recorder.h"
#include "backends/field_setting.h"
#include "dungeon/field/shared_field_settings.h"
#include "effects/catalogue/common/screen_fades.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"

using tobiro::effects::apply_effect_lights;
using tobiro::effects::CEffect;
using tobiro::effects::clear_all_effects;
using tobiro::effects::kRegisterReuse;

namespace {

using effect_kit::effect_harness;

// Checks effects that change the whole picture or its lighting: a screen fade's alpha, a field
// fade's hold on the shared brightness, and effect lights, which come as a steering effect plus
// the light it drives. Times are stepped through the harness, except where a fade's time is set
// directly to read its alpha. The brightness and the device's light switches are shared state
// outside the harness, so the tests set them to known values first. The device tests compare
// frames and render states before and after.
TEST(ScreenFadeTest, TheAlphaRisesHoldsAndFallsOverTheFadeWindow)
{
  effect_harness harness;
  // The fade points are fractions of the duration and the full alpha is 0xC8 = 200. At 0.75 in the
  // last row 0.25 / 0.334 of it is left, about 149.7, cut to 149.
  const struct {
    float fade_in, fade_out_start;
    double time;
    int alpha;
  } rows[] = {
      {0.0f, 0.7f, 0.0, 200},  {0.0f, 0.7f, 0.5, 200},     {0.0f, 0.7f, 0.85, 99},
      {0.5f, 0.7f, 0.25, 100}, {0.333f, 0.666f, 0.5, 200}, {0.333f, 0.666f, 0.75, 149},
  };
  for (const auto& row : rows) {
    // Built on the stack and never stepped: the alpha follows from the time alone.
    efEffect::CScreenFade fade(0xC8000000u, 1.0, row.fade_in, row.fade_out_start);
    fade.time = row.time;
    EXPECT_EQ(fade.shown_alpha(), row.alpha) << row.fade_in << " " << row.time;
  }
  auto* fade = efEffect::new_screen_fade(0xFF000000u, 1.5, 0.333f, 0.666f);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->layer, 8);
  harness.step(0.0);
  // 1.49 s is just inside the 1.5 s duration, and the 0.02 s after it goes past the end.
  harness.step(1.49);
  EXPECT_EQ(harness.live_effects(), 1);
  harness.step(0.02);
  EXPECT_EQ(harness.live_effects(), 0);
}

TEST(FieldFadeTest, TheBrightnessMovesFromWhereItIsToTheTargetAndBack)
{
  effect_harness harness;
  // A reference into the shared settings, so each read below sees what the fade last wrote.
  float& brightness = shared_field_settings().light_scale;
  brightness = 1.0f;
  EXPECT_EQ(efEffect::new_field_fade(0.0, 0.0f, 0.0), nullptr) << "no time at all: no fade";
  efEffect::new_field_fade(1.0, 0.0f, 0.5);
  harness.step(0.0);
  harness.step(0.4);
  EXPECT_EQ(brightness, 1.0f) << "still in its delay";
  // 1.0 s has passed, 0.5 of it as delay, so the 1.0 s fade from 1 to 0 is half done.
  harness.step(0.6);
  EXPECT_NEAR(brightness, 0.5f, 1e-5f);
  harness.run_until_idle(0.1);
  EXPECT_EQ(brightness, 0.0f);
  efEffect::new_field_fade(1.0, 1.0f, 0.0);
  harness.step(0.0);
  harness.step(0.25);
  EXPECT_NEAR(brightness, 0.25f, 1e-5f) << "from the dark it was in, not from full";
  harness.run_until_idle(0.1);
  EXPECT_EQ(brightness, 1.0f);
}

// An effect whose teardown asks for a fade, as the great spells do.
struct fading_on_teardown : CEffect {
  fading_on_teardown() : CEffect(16, 1, 1, 0.0, kRegisterReuse) {}
  ~fading_on_teardown() override
  {
    // The screen fade is asked for only when the field fade was refused, so false means that both
    // were refused.
    made_fade = efEffect::new_field_fade(1.0, 1.0f, 0.0) != nullptr ||
                efEffect::new_screen_fade(0xFF000000u, 1.0, 0.3f, 0.6f) != nullptr;
  }
  // Returning false ends the effect at its first update, which is the ordinary way to its
  // destructor.
  bool Update(double) override { return false; }
  // Starts as true, so a false afterwards proves that the destructor ran and was refused.
  static inline bool made_fade = true;
};

TEST(FieldFadeTest, NoFadeIsStartedWhileEveryEffectIsCleared)
{
  effect_harness harness;
  new fading_on_teardown;
  clear_all_effects();
  EXPECT_FALSE(fading_on_teardown::made_fade);
  EXPECT_EQ(harness.live_effects(), 0);
  // The flag is false from the first half, so only this second teardown can turn it true.
  new fading_on_teardown;
  harness.step(0.0);
  EXPECT_TRUE(fading_on_teardown::made_fade) << "an ordinary end still fades";
}

TEST(EffectLightTest, ALightFadesInHoldsFadesOutFromItsLevelAndEnds)
{
  effect_harness harness;
  // The last three arguments are fade-in, hold and fade-out in seconds.
  efEffect::CAutoLight* steer = efEffect::add_effect_light({0, 1, 0}, {1, 0.5f, 0, 1}, 2.0f, 0.5, 0.25, 0.5);
  efEffect::CLight* light = steer->light;
  EXPECT_EQ(light->device_light.light.Type, D3DLIGHT_POINT);
  harness.step(0.0);
  EXPECT_EQ(light->device_light.light.Range, 0.0f) << "dark at the start of its fade-in";
  harness.step(0.25);
  EXPECT_FLOAT_EQ(light->level, 0.5f);
  // Size 2.0 at level 0.5 gives 1.0, which scales the range, so the range grows and shrinks with
  // the level.
  EXPECT_FLOAT_EQ(light->device_light.light.Range, 1.0f * 9.869605f);
  EXPECT_FLOAT_EQ(light->device_light.light.Attenuation1, 6.2831855f);
  harness.step(0.25);
  EXPECT_EQ(light->level, 1.0f);
  harness.step(0.25);  // the hold is over: the fade-out goes on from level 1
  // The step that completes the hold already counts towards the fade-out: 1 - 0.25 / 0.5 = 0.5.
  EXPECT_FLOAT_EQ(light->level, 0.5f);
  harness.run_until_idle(0.05);
  EXPECT_EQ(harness.live_effects(), 0);
}

TEST(EffectLightTest, WithoutAFadeInALightShinesAtOnceAndWithoutSizeItStaysDark)
{
  effect_harness harness;
  efEffect::CLight* lit = efEffect::add_effect_light({0, 0, 0}, {1, 1, 1, 1}, 1.0f, 0.0, 1.0, 0.5)->light;
  efEffect::CLight* dark = efEffect::add_effect_light({0, 0, 0}, {1, 1, 1, 1}, 0.0f, 0.2, 1.0, 0.5)->light;
  harness.step(0.0);
  harness.step(0.3);
  EXPECT_EQ(lit->level, 1.0f);
  EXPECT_GT(lit->device_light.light.Range, 0.0f);
  EXPECT_EQ(dark->level, 1.0f);
  // The level reaches 1 all the same; it is the size of 0 that makes the range 0.
  EXPECT_EQ(dark->device_light.light.Range, 0.0f);
}

TEST(EffectLightTest, ALightWithoutAFadeOutEndsWhenItsHoldIsOver)
{
  effect_harness harness;
  efEffect::add_effect_light({0, 0, 0}, {1, 1, 1, 1}, 1.0f, 0.25, 0.25, 0.0);
  harness.step(0.0);
  harness.step(0.25);
  // The steering effect and its light count as two, and both must go together.
  EXPECT_EQ(harness.live_effects(), 2);
  harness.step(0.25);
  EXPECT_EQ(harness.live_effects(), 0) << "rather than shining on for ever";
}

using EffectLightDeviceTest = D3DFixture;

TEST_F(EffectLightDeviceTest, LightsTakeIndicesFromOneRetryWhenAllAreBusyAndLetGoWhenDestroyed)
{
  effect_harness harness;
  // Index 0 is left alone here, and the light still finds no place below: it does not fall back to
  // 0.
  for (uint32_t i = 1; i < 8; ++i) dev()->LightEnable(i, TRUE);
  efEffect::CLight* light = efEffect::add_effect_light({0, 0, 0}, {1, 1, 1, 1}, 1.0f, 0.0, 1.0, 0.5)->light;
  apply_effect_lights();
  EXPECT_EQ(light->device_light.index, -1) << "every index from 1 is busy";
  dev()->LightEnable(3, FALSE);
  apply_effect_lights();
  EXPECT_EQ(light->device_light.index, 3) << "the next frame tries again";
  delete light;
  // Starts as TRUE, so the check can pass only if the device really reports the light as off.
  BOOL on = TRUE;
  dev()->GetLightEnable(3, &on);
  EXPECT_FALSE(on);
  for (uint32_t i = 1; i < 8; ++i) dev()->LightEnable(i, FALSE);
}

TEST_F(EffectLightDeviceTest, AScreenFadeDrawsOverTheWholeFrameAndPutsBackEveryStateItSets)
{
  effect_harness harness;
  const std::vector<std::uint32_t> empty = harness.frame();
  // With no fade-in the black is at full alpha from the first update.
  auto* fade = efEffect::new_screen_fade(0xFF000000u, 1.0, 0.0f, 0.7f);
  harness.step(0.0);
  {
    // The recorder has its own scope, so it is gone before the whole frame is drawn below.
    device_state_recorder recorder;
    fade->Draw();
    EXPECT_TRUE(recorder.was_set(d3d9_state_call::kind::render, 0, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA));
    EXPECT_TRUE(recorder.was_set(d3d9_state_call::kind::render, 0, D3DRS_ZWRITEENABLE, FALSE));
    EXPECT_TRUE(recorder.left_changed().empty());
  }
  const std::vector<std::uint32_t> frame = harness.frame();
  ASSERT_FALSE(frame.empty());
  // The first pixel, the start of the middle row and the last pixel stand for the whole frame. The
  // mask drops the alpha byte.
  for (const std::uint32_t argb : {frame.front(), frame[frame.size() / 2], frame.back()})
    EXPECT_EQ(argb & 0xFFFFFFu, 0u) << std::hex << argb;
  harness.run_until_idle(0.1);
  EXPECT_TRUE(harness.frame() == empty);
}

}  // namespace
