// The scope mask, the loss state, the darkening and the haze as the
// cockpit starts and ends them, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/hud/cockpit_light.h"
#include "battle/hud/dark.h"
#include "battle/hud/hp_drawers.h"
#include "battle/hud/loss.h"
#include "battle/hud/miasma.h"
#include "battle/hud/party_drawers.h"
#include "battle/hud/scope.h"
#include "battle/hud/screen_effects.h"
#include "battle/stage/actor_light.h"
#include "effects_world.h"
#include "runtime/widget/image_box.h"
#include "runtime/three_d.h"

namespace {

using namespace tobiro::Interface;

class ScreenEffects : public effects_world::EffectsFixture {};

TEST_F(ScreenEffects, ScopeSizesShapeTheHoleButAreMatchedAsGiven)
{
  // Sizes outside 0 to 4 take the shape of the nearer end, -3 that of 0 and 7 that of 4, but the
  // size field keeps the number as it was requested.
  const struct {
    int size;
    float half_width, half_height, anchor_y;
  } cases[] = {{-3, 80.0f, 80.0f, 0.43f},
               {0, 80.0f, 80.0f, 0.43f},
               {2, 220.0f, 193.2f, 0.465f},
               {4, 416.0f, 288.0f, 0.5f},
               {7, 416.0f, 288.0f, 0.5f}};
  auto holder = std::make_shared<int>(0);
  for (const auto& c : cases) {
    cockpit.scope(c.size, holder, true);
    const std::shared_ptr<scope_t> scope = cockpit.scope_effect.lock();
    ASSERT_TRUE(scope);
    EXPECT_EQ(scope->size, c.size);
    EXPECT_FLOAT_EQ(scope->half_width, c.half_width) << c.size;
    EXPECT_FLOAT_EQ(scope->half_height, c.half_height) << c.size;
    EXPECT_FLOAT_EQ(scope->anchor_y, c.anchor_y) << c.size;
  }
  // Size 7 is drawn like 4, yet a request of 4 retires it.
  const std::weak_ptr<scope_t> seven = cockpit.scope_effect;
  cockpit.scope(4, holder, true);
  EXPECT_NE(cockpit.scope_effect.lock(), seven.lock());
  // The retired mask outlives the request for a while, which is why the weak pointer can still be
  // locked. It has lost its holders although the holder object itself is alive.
  EXPECT_TRUE(seven.lock()->holders.empty());
}

TEST_F(ScreenEffects, TheScopeStaysWhileAnyHolderLivesAndFadesInAThirdOfASecond)
{
  auto first = std::make_shared<int>(0), second = std::make_shared<int>(0);
  cockpit.scope(1, first, false);
  // A second request of the same size joins the mask already there instead of starting another,
  // hence two holders on one scope.
  cockpit.scope(1, second, false);
  const std::weak_ptr<scope_t> scope = cockpit.scope_effect;
  ASSERT_EQ(scope.lock()->holders.size(), 2u);
  EXPECT_EQ(scope.lock()->alpha, 0.0);
  // Half of the third of a second gives 0.5. The next 0.2 s brings the total to about 0.37 s, past
  // the end, where alpha must stop at exactly 1.
  run_for(1.0 / 6.0);
  EXPECT_NEAR(scope.lock()->alpha, 0.5, 1e-9);
  run_for(0.2);
  EXPECT_EQ(scope.lock()->alpha, 1.0);

  first.reset();
  run_for(1.0);
  ASSERT_FALSE(scope.expired());
  // The fade-out starts only now, with the last holder gone. At 0.3 s the mask is still there, at
  // 0.4 s it has been released. The test keeps only a weak pointer, as a strong one would prevent
  // that.
  second.reset();
  run_for(0.3);
  ASSERT_FALSE(scope.expired());
  run_for(0.1);
  EXPECT_TRUE(scope.expired());
}

TEST_F(ScreenEffects, TheLossStateHidesTheGaugesAndGivesThemBack)
{
  // Ending a loss state that was never started creates nothing, and the level stays at 1, the
  // value for fully shown gauges.
  cockpit.loss(false, false);
  EXPECT_TRUE(cockpit.loss_effect.expired());
  EXPECT_EQ(cockpit.loss_level(), 1.0);

  cockpit.setup_gauges(7, 3, {10.0, 2, 5}, {20.0, 5, 9}, 4);
  cockpit.loss(true, false);
  // A quarter of a second brings the level from 1 down to 0.5, and the gauges have the same value
  // after the same frame.
  frame(0.25);
  EXPECT_EQ(cockpit.loss_level(), 0.5);
  EXPECT_EQ(cockpit.mp_gauge->loss_level, cockpit.loss_level());
  EXPECT_EQ(cockpit.player_gauge->loss_level, cockpit.loss_level());

  cockpit.loss(true, true);
  // The immediate form stops a hair short of its end: the level is tiny but not yet zero, and the
  // next frame completes it. The way back below does the same just under 1, and that frame also
  // releases the effect.
  EXPECT_GT(cockpit.loss_level(), 0.0);
  EXPECT_LT(cockpit.loss_level(), 1e-300);
  frame();
  EXPECT_EQ(cockpit.loss_level(), 0.0);
  EXPECT_EQ(cockpit.tp_gauge->loss_level, 0.0);

  cockpit.loss(false, true);
  EXPECT_LT(cockpit.loss_level(), 1.0);
  frame();
  EXPECT_TRUE(cockpit.loss_effect.expired());
  EXPECT_EQ(cockpit.loss_level(), 1.0);
  EXPECT_EQ(cockpit.tp_gauge->loss_level, 1.0);
}

class Darkening : public ScreenEffects {
 protected:
  Darkening()
  {
    // The loaded and the live ambient start out equal, so a test can tell from the live one alone
    // whether the darkening has changed it or given it back.
    view.loaded.ambient = kBase;
    view.live.ambient = kBase;
  }
  static constexpr std::uint32_t kBase = 0xFF808040u;
  scoped_install<screen_effects_t> real{screen_effects(), hud_screen_effects()};
};

TEST_F(Darkening, FadesInOverThreeQuartersOfASecondAndOutOverOneAndAHalf)
{
  cockpit.set_dark(1.0f, 7);
  const std::weak_ptr<dark_t> dark = cockpit.dark;
  ASSERT_FALSE(dark.expired());
  // This is half of the 0.75 s fade, so each colour channel is halved, 0x80 to 0x40 and 0x40 to
  // 0x20, while the top byte stays 0xFF.
  frame(0.375);
  EXPECT_EQ(view.live.ambient, 0xFF404020u);
  EXPECT_EQ(dark.lock()->state, dark_t::fading_in);
  run_for(0.4);
  EXPECT_EQ(dark.lock()->state, dark_t::holding);
  EXPECT_EQ(view.live.ambient, 0xFF000000u);

  // The slot number is copied because it is needed again after the dark object is gone, to check
  // that its light was switched off.
  const std::int32_t slot = dark.lock()->light_slot;
  ASSERT_GE(slot, 0);
  const D3DLIGHT9& light = view.live.lights[std::size_t(slot)];
  EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
  // The light's colours are negative, so it takes light away from what it falls on instead of
  // adding some.
  EXPECT_EQ(light.Diffuse.r, -1.0f);
  EXPECT_EQ(light.Ambient.b, -1.0f);
  EXPECT_EQ(view.live.light_enable[std::size_t(slot)], 1);
  const cockpit_t::dark_light_t shown = cockpit.dark_light();
  EXPECT_TRUE(shown.active);
  EXPECT_EQ(shown.light_slot, slot);
  EXPECT_EQ(shown.base_ambient, kBase);
  // The query hands out the slot and the ambient from before the darkening, which is what a model
  // needs to be drawn undimmed.
  const stage_light_state_t model_light = cockpit_dark_light().query(impl);
  EXPECT_TRUE(model_light.active) << "a model drawn now skips the darkening";
  EXPECT_EQ(model_light.light_index, slot);
  EXPECT_EQ(model_light.ambient, kBase);

  cockpit.set_dark(0.0f, 7);
  // After 1.4 s of the 1.5 s fade-out the ambient is still off its base. The next 0.2 s passes the
  // end, and both light and ambient must be back as they were.
  run_for(1.4);
  ASSERT_FALSE(dark.expired());
  EXPECT_NE(view.live.ambient, kBase);
  run_for(0.2);
  EXPECT_TRUE(dark.expired());
  EXPECT_EQ(view.live.ambient, kBase);
  EXPECT_EQ(view.live.light_enable[std::size_t(slot)], 0);
  EXPECT_FALSE(cockpit.dark_light().active);
  EXPECT_FALSE(cockpit_dark_light().query(impl).active);
}

TEST_F(Darkening, AFloorThatDoesNotDarkenTakesNoLightSlot)
{
  // Declared before the installation that refers to it, so it is destroyed after it.
  struct unscaled_t : floor_darkness_t {
    float dark_scale(const implement_t&) override { return 0.0f; }
  } none;
  scoped_install<floor_darkness_t> installed(floor_darkness(), none);
  cockpit.set_dark(1.0f, 7);
  const std::weak_ptr<dark_t> dark = cockpit.dark;
  for (int i = 0; i < 30; ++i) {
    frame();
    EXPECT_EQ(view.live.ambient, kBase);
  }
  // The dark object exists and runs through its states even at scale 0, but it holds no slot,
  // shown as -1, and reports itself inactive.
  EXPECT_EQ(dark.lock()->light_slot, -1);
  EXPECT_FALSE(cockpit.dark_light().active);
  cockpit.set_dark(0.0f, 7);
  run_for(1.6);
  EXPECT_TRUE(dark.expired());
  for (const std::int32_t on : view.live.light_enable) EXPECT_EQ(on, 0);
}

TEST_F(ScreenEffects, HazeLevelsSelectTheirConfiguredAlpha)
{
  // Levels outside 0 to 2 select full alpha like level 2, even -1. With true as the second
  // argument the image has its new alpha at once, before a frame has run.
  const struct {
    int level;
    int alpha;
  } cases[] = {{-1, 255}, {0, 0}, {1, 127}, {2, 255}, {9, 255}};
  for (const auto& c : cases) {
    cockpit.set_miasma(c.level, true);
    const std::shared_ptr<miasma_t> haze = cockpit.miasma.lock();
    ASSERT_TRUE(haze);
    EXPECT_EQ(haze->alpha.target, c.alpha) << c.level;
    EXPECT_DOUBLE_EQ(haze->image->alpha(), c.alpha / 255.0) << c.level;
  }
}

TEST_F(ScreenEffects, TheHazeApproachesANewLevelGradually)
{
  cockpit.set_miasma(0, false);
  const std::shared_ptr<miasma_t> haze = cockpit.miasma.lock();
  cockpit.set_miasma(2, false);
  frame();
  const double first = haze->image->alpha();
  EXPECT_GT(first, 0.0);
  EXPECT_LT(first, 1.0);
  // The haze must land exactly on 1 and then go inactive, not just creep closer to its target for
  // ever.
  run_for(20.0);
  EXPECT_EQ(haze->image->alpha(), 1.0);
  EXPECT_FALSE(haze->active);
}

}  // namespace
