/*
 * Drives puppets through a fake holder and checks what reaches it: how a frame's time is cut into
 * steps, and which colour, visibility and height come out of the factors laid on a puppet. Factors
 * are tokens held by the caller. They combine while they live and drop out once released, and the
 * colour is worked out anew in prepare. The ambient pace and the container limit are shared by the
 * whole program, so tests that touch them depend on the order of their calls.
 */
#include "puppet/implement.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "puppet/puppet.h"
#include "fake_puppet.h"
#include "runtime/ptr_container.h"
#include "shell/ambient_pace.h"

namespace tobiro::puppet {
namespace {

using testing::fake_puppet_t;

std::shared_ptr<puppet_table_t> empty_table() { return std::make_shared<puppet_table_t>(); }

TEST(PuppetImplement, AFrameStepSplitsIntoSubStepsAtTheHolderRate)
{
  struct row {
    int32_t rate;
    double step;
    int sub_steps;
  };
  // The number of sub-steps is the step times the rate, rounded up: 0.02 s at 60 is 1.2 and takes
  // two, 0.05 s is 3 and takes three. Rate 0 means one undivided step. The sub-steps always add up
  // to the frame's time.
  const row rows[] = {{60, 1.0 / 60, 1}, {60, 0.02, 2}, {60, 0.05, 3}, {60, 1.0 / 15, 4}, {0, 0.05, 1}};
  for (const row& r : rows) {
    fake_puppet_t p(empty_table(), u"P", r.rate);
    inputter::state_t state;
    state.live = true;
    state.dt = r.step;
    p.implement->advance(state);
    EXPECT_EQ(p.holder->steps, r.sub_steps) << r.rate << " " << r.step;
    EXPECT_NEAR(p.holder->advanced, r.step, 1e-12);
  }
}

TEST(PuppetImplement, AFrameWhoseTimeStandsStillOnlyRefreshesThePose)
{
  fake_puppet_t p(empty_table(), u"P");
  inputter::state_t state;
  // Unlike in the test above, `live` is not set, so the 0.05 s is dropped and the holder gets a
  // single step of zero.
  state.dt = 0.05;
  p.implement->advance(state);
  EXPECT_EQ(p.holder->steps, 1);
  EXPECT_EQ(p.holder->advanced, 0.0);
}

TEST(PuppetImplement, AnIdlePuppetKeepsTheScreensIdlePace)
{
  fake_puppet_t p(empty_table(), u"P");
  inputter::state_t state;
  state.live = true;
  state.dt = 1.0 / 60;
  // While the idle pace is requested, time is saved up and handed over every fourth frame: nothing
  // for three frames, then 4/60 at once.
  const double advanced_at[] = {0.0, 0.0, 0.0, 4.0 / 60, 4.0 / 60, 4.0 / 60};
  for (const double expected : advanced_at) {
    // The request is made anew for each frame and must come before begin_ambient_frame, which
    // settles the pace that advance then follows.
    request_ambient_pace();
    begin_ambient_frame(state.dt);
    p.implement->advance(state);
    EXPECT_NEAR(p.holder->advanced, expected, 1e-12);
  }
  // No request this time, so the two frames held back since the last hand-over arrive with this
  // one: 4 + 2 + 1 = 7 sixtieths.
  begin_ambient_frame(state.dt);
  p.implement->advance(state);
  EXPECT_NEAR(p.holder->advanced, 7.0 / 60, 1e-12);
}

TEST(PuppetImplement, ColourAndOpacityFactorsCombineIntoThePlacedColour)
{
  fake_puppet_t p(empty_table(), u"P");
  puppet_t handle(p.implement);
  auto first = handle.add_color({1.0f, 0.5f, 1.0f, 1.0f});
  auto second = handle.add_color({0.5f, 1.0f, 1.0f, 0.5f});
  p.implement->prepare(render::view_state_t{});
  // Channel by channel the products are 0.5, 0.5 and 1 with an alpha of 0.5. Half of 255 is 127.5
  // and becomes 128, or 0x80, and alpha sits in the top byte.
  EXPECT_EQ(p.holder->placed_colour, 0x808080FFu);
  EXPECT_EQ(p.implement->alpha, 128u);

  // Opacity multiplies with the alpha of the colour factors: 0.5 x 0.5 x 255 is 63.75, which
  // becomes 64.
  auto half = handle.add_alpha(0.5);
  p.implement->prepare(render::view_state_t{});
  EXPECT_EQ(p.holder->placed_colour >> 24, 64u);

  // Dropping every token restores the defaults and frees the lists.
  first.reset();
  second.reset();
  half.reset();
  p.implement->prepare(render::view_state_t{});
  EXPECT_EQ(p.holder->placed_colour, 0xFFFFFFFFu);
  EXPECT_FALSE(p.implement->color_factors);
  EXPECT_FALSE(p.implement->opacity_factors);
}

TEST(PuppetImplement, BrightnessScalesTheChannelsButNeverTheAlpha)
{
  fake_puppet_t p(empty_table(), u"P");
  p.implement->color = 0xFF8040FFu;
  struct row {
    float brightness;
    uint32_t colour;
  };
  // A brightness above 1 counts as 1. At 0.5 the channels 80, 40 and FF become 40, 20 and 80 in
  // hexadecimal, while the alpha stays FF.
  for (const row& r : {row{1.5f, 0xFF8040FFu}, row{0.0f, 0xFF000000u}, row{0.5f, 0xFF402080u}}) {
    // A new list for each row, so that brightness values do not multiply from one row to the next.
    p.implement->brightness_factors = std::make_unique<factor_list_t<float>>();
    auto token = std::make_shared<float>(r.brightness);
    p.implement->brightness_factors->entries.emplace_back(token);
    p.implement->prepare(render::view_state_t{});
    EXPECT_EQ(p.holder->placed_colour, r.colour) << r.brightness;
  }
}

TEST(PuppetImplement, AFullyTransparentPuppetIsNeitherPlacedNorProjected)
{
  fake_puppet_t p(empty_table(), u"P");
  puppet_t handle(p.implement);
  auto hidden = handle.add_alpha(0.0);
  p.implement->prepare(render::view_state_t{});
  EXPECT_EQ(p.implement->alpha, 0u);
  // A count of zero shows that place was not called at all, not merely called with a transparent
  // colour.
  EXPECT_EQ(p.holder->places, 0);
  EXPECT_FALSE(p.implement->visible);
}

TEST(PuppetImplement, HeightTakesTheLargestBaseAndAddsTheOffsets)
{
  fake_puppet_t p(empty_table(), u"P");
  puppet_t handle(p.implement);
  p.implement->recompute_height();
  EXPECT_EQ(p.implement->height, 1.0f);
  // A base replaces the default of 1.0 and does not compete with it, otherwise the height would
  // stay 1.0.
  auto ground = handle.add_height_base(0.0f);
  EXPECT_EQ(p.implement->height, 0.0f);
  // An offset that is not a number is skipped. Added in, it would turn the whole height into NaN.
  auto nan = handle.add_height_offset(std::numeric_limits<float>::quiet_NaN());
  auto lift = handle.add_height_offset(0.1f);
  EXPECT_FLOAT_EQ(p.implement->height, 0.1f);
  // 0 + 0.1 - 5 would be negative, so the height stops at 0.
  auto sink = handle.add_height_offset(-5.0f);
  EXPECT_EQ(p.implement->height, 0.0f);
  ground.reset();
  sink.reset();
  // Adding a token updates the height by itself, but after dropping tokens it is recomputed by
  // hand here. The default base 1.0 and the offset 0.1 remain.
  p.implement->recompute_height();
  EXPECT_FLOAT_EQ(p.implement->height, 1.1f);
}

TEST(PuppetImplement, TheNewestLiveInversionDecides)
{
  fake_puppet_t p(empty_table(), u"P");
  puppet_t handle(p.implement);
  auto on = std::make_shared<bool>(true);
  auto off = std::make_shared<bool>(false);
  handle.push_invert(on);
  handle.push_invert(off);
  EXPECT_FALSE(p.implement->check_invert());
  // With the newest token gone the decision falls back to the one pushed before it, and with none
  // left to not inverted.
  off.reset();
  EXPECT_TRUE(p.implement->check_invert());
  on.reset();
  EXPECT_FALSE(p.implement->check_invert());
}

TEST(PuppetImplement, AdoptedFactorsCountOnceWhenDeduplicated)
{
  fake_puppet_t source(empty_table(), u"P");
  fake_puppet_t target(empty_table(), u"Q");
  puppet_t from(source.implement);
  auto half = from.add_alpha(0.5);
  const auto shared = puppet_t::share_factors(source.implement->opacity_factors);
  for (bool deduplicate : {true, false}) {
    // Starts each round from an empty list. Adopting the same factor twice then gives 0.5 when
    // duplicates are dropped and 0.5 x 0.5 = 0.25 when they are kept.
    target.implement->opacity_factors.reset();
    puppet_t::adopt_factors(target.implement->opacity_factors, shared, deduplicate);
    puppet_t::adopt_factors(target.implement->opacity_factors, shared, deduplicate);
    target.implement->evaluate_factors();
    EXPECT_EQ(target.implement->opacity, deduplicate ? 0.5f : 0.25f);
  }
}

TEST(PuppetImplement, TheCameraPullStopsFiveUnitsFromTheEye)
{
  struct row {
    float distance;
    float pull;
    bool applies;
    float after;
  };
  // With the eye at the origin, a pull of 100 from 20 stops at 5, and a puppet already at 3 is not
  // pushed back out. The ratio is the new distance over the old, 16 / 20 = 0.8 in the first row. A
  // zero pull or a zero distance returns false and changes nothing.
  const row rows[] = {{20, 4, true, 16}, {20, 100, true, 5}, {3, 10, true, 3}, {20, 0, false, 20}, {0, 4, false, 0}};
  for (const row& r : rows) {
    D3DXVECTOR3 p(0, 0, r.distance);
    float ratio = 1.0f;
    EXPECT_EQ(pull_toward_camera(p, r.pull, ratio, D3DXVECTOR3(0, 0, 0)), r.applies) << r.distance << " " << r.pull;
    EXPECT_FLOAT_EQ(p.z, r.after);
    if (r.applies) EXPECT_FLOAT_EQ(ratio, r.after / r.distance);
  }
}

TEST(PuppetImplement, AFullAdvancerContainerRefusesThePuppet)
{
  fake_puppet_t p(empty_table(), u"P");
  advancer::container_t advancers;
  const uint32_t saved = ptr_container::max_entries;
  // With room for one entry, the first registration fills the container and the second has to
  // throw.
  ptr_container::max_entries = 1;
  register_puppet(p.implement, &advancers, nullptr);
  try {
    register_puppet(p.implement, &advancers, nullptr);
    ADD_FAILURE() << "no length error";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "list too long");
  }
  // The limit is static, so later tests would inherit the 1 if it were not put back.
  ptr_container::max_entries = saved;
}

TEST(PuppetImplement, ABodyHeightFromThePlayedAnimationLastsUntilTheNextPlay)
{
  auto table =
      testing::table_from_json(R"({"M": {"P": {"Tall": {".P": 2.0, ".A": [[1, 1.0]]}, "Plain": [[1, 1.0]]}}})");
  fake_puppet_t p(table, u"P");
  puppet_t handle(p.implement);
  // The ".P" of 2.0 in the definition becomes the height as soon as the play starts. "Plain" has
  // none, so the next play returns to the default 1.0.
  handle.play("TALL", face_ex{}, 0.0);
  EXPECT_EQ(p.implement->height, 2.0f);
  handle.play("PLAIN", face_ex{}, 0.0);
  EXPECT_EQ(p.implement->height, 1.0f);
}

}  // namespace
}  // namespace tobiro::puppet
