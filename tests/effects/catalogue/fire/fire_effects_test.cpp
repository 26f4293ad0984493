// The fire family: how far and where its heads fly, the rectangles they
// report, the special fire's eruptions, the burst's group, and what burning
// fires throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/fire/fire_bursts.h"
#include "effects/catalogue/common/fire_shots.h"
#include "effects/catalogue/common/fire_special.h"
#include "effects/effect_model.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_group2_flag;
using tobiro::effects::effect_table;
using tobiro::effects::kRegisterAppendIfLow;
using tobiro::effects::screen_rect_t;
using tobiro::effects::set_effect_group2_flag;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// Handed-back effects are entered by whoever takes them; the tests do it.
template <class T>
T* entered(T* effect)
{
  effect->Register(kRegisterAppendIfLow);
  return effect;
}

// Advances the harness in steps of dt until about the given number of seconds has passed. The
// total is always a whole number of steps, so a length that is not a multiple of dt runs over:
// 0.35 s by 0.05 is seven steps.
void run(effect_harness& harness, double seconds, double dt)
{
  // The small slack absorbs rounding in the running sum. Without it a sum of ten 0.05 steps that
  // lands a hair under 0.5 would let an eleventh step through, and the position checks would be
  // one step out.
  for (double t = 0.0; t < seconds - 1e-9; t += dt) harness.step(dt);
}

TEST(FireEffectsTest, AShotOfNoSpeedAndNoDurationFlies20UnitsInOneSecondOnAnUndrawnHead)
{
  effect_harness harness;
  // Speed and duration are both 0 here, so the shot has to fall back on its own values: 20 units a
  // second for 1 s, which puts the end at x = 20.
  auto* shot = entered(new efEffect::CFireShoot({0, 4, 0}, 0xC8C85032u, 0.0f, 0.0, 0.0f, 0.0, 1.0f, 1.0f));
  EXPECT_DOUBLE_EQ(shot->duration, 1.0);
  EXPECT_EQ(harness.live_billboards(), 1) << "the trail only: the head is the shot's own";
  // A step of no length gives the new effect its first update without using up any of its flight
  // time, so the seconds counted below are all flight.
  harness.step(0.0);
  run(harness, 0.5, 0.05);
  EXPECT_NEAR(shot->flight.head->current.position.x, 10.0f, 1e-3f);
  // Nine more steps bring the time to 0.95 s, and 0.95 x 20 = 19. Stopping one step short matters,
  // because the shot is read through its pointer here and is gone after the step that reaches 1.0
  // s.
  run(harness, 0.45, 0.05);
  EXPECT_NEAR(shot->flight.head->current.position.x, 19.0f, 1e-3f);
  EXPECT_FLOAT_EQ(shot->end_position.x, 20.0f);
  EXPECT_FLOAT_EQ(shot->end_position.z, -1.0f);
  harness.probe().settle();
  // The trail is the only thing drawn in smoke that reaches the record; a head drawn through the
  // shared managers would show up here as well.
  for (const auto& e : harness.probe().record().elements) EXPECT_EQ(e.texture, "smoke");
  harness.step(0.05);
  EXPECT_EQ(live_of<efEffect::CFireShoot>(), 0) << "ends when its time reaches its duration";
}

TEST(FireEffectsTest, AnArcingShotPassesItsRaisedMiddleAndLandsAtHeightZero)
{
  effect_harness harness;
  // Speed 10 for 2 s on the negative side gives an end of 10 x 2 x -1 = -20.
  auto* shot = entered(new efEffect::CFireShoot({0, 4, 0}, 0xC8C85032u, 10.0f, 2.0, 6.0f, 0.0, -1.0f, 1.0f));
  EXPECT_FLOAT_EQ(shot->end_position.x, -20.0f);
  EXPECT_FLOAT_EQ(shot->end_position.y, 0.0f);
  harness.step(0.0);
  run(harness, 1.0, 0.05);
  EXPECT_NEAR(shot->flight.head->current.position.x, -10.0f, 1e-3f);
  // Halfway through, the straight line from height 4 to 0 is at 2, and the arc's full raise of 6
  // comes on top of it, which makes 8.
  EXPECT_NEAR(shot->flight.head->current.position.y, 2.0f + 6.0f, 1e-3f);
}

// The balls fall at 20 units a second until height 0; a direction that does
// not come down lands at once instead of dividing by zero.
TEST(FireEffectsTest, FallingBallsLandAtHeightZeroAndTheOnesThatNeverComeDownEndAtOnce)
{
  struct fall {
    float dx, dy;
    double seconds;
    float land_x;
  };
  // Speed is measured along the direction. Straight down, 10 units take 10 / 20 = 0.5 s. On the
  // diagonal only 20 / sqrt(2) of the speed is downward, so the fall takes 0.5 x sqrt(2) s and
  // drifts 10 units, from x = 3 to 13. The four level, rising or null directions keep x = 3 and a
  // duration of 0.
  for (const fall& c : {fall{0, -1, 0.5, 3}, fall{1, -1, 0.5 * std::sqrt(2.0), 13}, fall{0, 0, 0, 3}, fall{1, 0, 0, 3},
                        fall{0, 1, 0, 3}, fall{-1, 1, 0, 3}}) {
    effect_harness harness;
    auto* ball = entered(new efEffect::CFireBall({3, 10, 0}, c.dx, c.dy, 0xC8C85032u, 1.0f, 0.0));
    EXPECT_NEAR(ball->duration, c.seconds, 1e-6) << c.dx << "," << c.dy;
    EXPECT_NEAR(ball->end_position.x, c.land_x, 1e-4f) << c.dx << "," << c.dy;
    EXPECT_EQ(ball->end_position.y, 0.0f);
    harness.step(0.0);
    // A ball of no duration is removed by its first update, even one of zero length. The ball's
    // fields are therefore checked before the step, and the pointer is not used after it.
    if (c.seconds == 0.0) EXPECT_EQ(live_of<efEffect::CFireBall>(), 0) << c.dx << "," << c.dy;
  }
  // Fired at an angle: -pi x angle, mirrored for a negative side.
  struct aim {
    float side, angle;
    double seconds;
  };
  // An angle of 0.5 gives -pi / 2, straight down from height 10 in 0.5 s. An angle of 0.25 is the
  // diagonal, mirrored by the negative side. Angle 0 is level and -0.25 points upward, so both
  // must end at once.
  for (const aim& c : {aim{1, 0.5f, 0.5}, aim{-1, 0.25f, 0.5 * std::sqrt(2.0)}, aim{1, 0, 0}, aim{-1, -0.25f, 0}}) {
    effect_harness harness;
    auto* ball = entered(new efEffect::CFireBreath2({0, 10, 0}, c.side, c.angle, 0xC8969632u, 1.0f, 0.0));
    EXPECT_NEAR(ball->duration, c.seconds, 1e-5) << c.side << "," << c.angle;
    // For the level and rising aims this catches a landing point worked out by dividing by a
    // downward speed that is zero or has the wrong sign.
    EXPECT_TRUE(std::isfinite(ball->end_position.x));
  }
}

TEST(FireEffectsTest, HeadRectanglesShrinkByAFifthOnEachSide)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.position = {0, 6, 0};
  block.set_value(6.0f);
  // These effects are never entered in the table, so the vector owns them. It is declared after
  // the harness and is therefore destroyed before it.
  std::vector<std::unique_ptr<CEffect>> made;
  made.emplace_back(new efEffect::CFireShoot({0, 4, 0}, 0xC8C85032u, 0.0f, 0.0, 0.0f, 0.0, 1.0f, 2.0f));
  made.emplace_back(new efEffect::CFireBall({0, 4, 0}, 0.0f, -1.0f, 0xC8C85032u, 2.0f, 0.0));
  made.emplace_back(efEffect::spawn_fire_burst(block, 0xC8C85032u));
  for (const auto& effect : made) {
    std::vector<screen_rect_t> rects;
    effect->CollectScreenRects(rects);
    ASSERT_EQ(rects.size(), 1u);
    const float width = rects[0].right - rects[0].left;
    const float height = rects[0].bottom - rects[0].top;
    // A head of half extent 2 seen from the harness camera: the full quad's
    // extent is the kept part over 0.6.
    float full[4];
    // Each class keeps its head in a different place, so the casts pick out the one that applies.
    // Exactly one of them matches for each effect in the list, and the assertion below catches an
    // effect whose head is missing.
    const CBillboard* head = nullptr;
    if (auto* shot = dynamic_cast<efEffect::CFireShoot*>(effect.get())) head = shot->flight.head.get();
    if (auto* ball = dynamic_cast<efEffect::CFireBall*>(effect.get())) head = ball->flight.head.get();
    if (auto* burst = dynamic_cast<efEffect::CFireBurst*>(effect.get())) head = burst->head.get();
    ASSERT_NE(head, nullptr);
    // The array is filled as left, top, right, bottom, which is why the width is taken from
    // entries 2 and 0 and the height from 3 and 1.
    head->GetScreenRect(full);
    EXPECT_NEAR(width, 0.6f * (full[2] - full[0]), 1e-3f);
    EXPECT_NEAR(height, 0.6f * (full[3] - full[1]), 1e-3f);
    // Equal sizes alone would not show that the rectangle stayed centred. A full quad from 100 to
    // 200 must keep 120 to 180, so the left edge moves in by a fifth of the width.
    EXPECT_NEAR(rects[0].left, full[0] + 0.2f * (full[2] - full[0]), 1e-3f);
  }
}

TEST(FireEffectsTest, SpecialFireEruptionsAlternateEmbersAndDebrisAndALongStepMakesEveryOneItCrosses)
{
  effect_harness harness;
  auto* storm = new efEffect::CSpecialFire({0, 0, 0}, -0.471239f);
  harness.step(0.0);
  // Thirty-one steps end at 0.775 s, half a 0.05 s interval short of the first eruption at 0.8 s.
  // The steps that follow then end midway between marks, where rounding cannot move an eruption
  // into the neighbouring step.
  run(harness, 0.775, 0.025);
  ASSERT_EQ(storm->eruptions, 0);
  struct seen {
    int embers, debris, explodes;
  };
  std::vector<seen> per_eruption;
  for (int i = 0; i < 4; ++i) {
    // The probe's counts are running totals, so what one eruption made is the difference between
    // the totals before and after its step.
    const seen before{count_of(harness.probe(), "ball_02"), count_of(harness.probe(), "stone_01"),
                      entries_of(harness.probe(), "efEffect::CExplode")};
    harness.step(0.05);
    per_eruption.push_back({count_of(harness.probe(), "ball_02") - before.embers,
                            count_of(harness.probe(), "stone_01") - before.debris,
                            entries_of(harness.probe(), "efEffect::CExplode") - before.explodes});
  }
  ASSERT_EQ(storm->eruptions, 4);
  for (int i = 0; i < 4; ++i) {
    // The first eruption is number 0 and throws embers. The odd ones throw debris together with
    // one explosion.
    const bool debris = i % 2 == 1;
    EXPECT_EQ(per_eruption[i].embers, debris ? 0 : 8) << i;
    EXPECT_EQ(per_eruption[i].debris, debris ? 16 : 0) << i;
    EXPECT_EQ(per_eruption[i].explodes, debris ? 1 : 0) << i;
  }
  const int flames = live_of<efEffect::CSpFire>();
  EXPECT_GT(flames, 0);
  // The time goes from 0.975 to 1.175 s, which crosses the marks at 1.0, 1.05, 1.1 and 1.15 s. The
  // count must rise by four in a single update.
  harness.step(0.2);
  EXPECT_EQ(storm->eruptions, 8) << "one step over four 0.05 s marks";
  // A result below the 10 s limit means that everything ran out by itself. The storm has ended by
  // then, so its counter is read before this line and not after.
  EXPECT_LT(harness.run_until_idle(0.1, 10.0), 10.0);
  EXPECT_EQ(count_of(harness.probe(), "explo_16"), 2 * 24) << "24 eruptions from 0.8 to 2.0 s, two sprites each";
}

// The burst raises the group-2 flag for what it makes when asked, and puts
// back whatever the flag was.
TEST(FireEffectsTest, AFireBurstPutsBackTheGroupTwoFlagAndALevelAngleStillBursts)
{
  struct flags {
    bool before;
    float second;
    int group;
  };
  // The group is 2 when either the flag was already up or the request's second value is set; only
  // the case with neither gives group 1.
  for (const flags c : {flags{false, 0, 1}, flags{false, 1, 2}, flags{true, 0, 2}, flags{true, 1, 2}}) {
    effect_harness harness;
    set_effect_group2_flag(c.before);
    EffectSpawnParam block;
    block.position = {0, 6, 0};
    block.set_value2(c.second);
    std::unique_ptr<efEffect::CFireBurst> burst(efEffect::spawn_fire_burst(block, 0xC8C85032u));
    EXPECT_EQ(effect_group2_flag(), c.before);
    EXPECT_EQ(burst->group, c.group);
    // The flag is shared by the whole program, so it is cleared here to keep a raised one from
    // reaching the next case or a later test.
    set_effect_group2_flag(false);
  }
  effect_harness harness;
  EffectSpawnParam level;
  level.position = {0, 6, 0};
  auto* burst = entered(efEffect::spawn_fire_burst(level, 0xC8C85032u));
  harness.step(0.0);
  // From height 6 the fall takes 6 / 18 = 0.33 s. Eight steps reach 0.4 s, which is past the burst
  // but early enough for the burst object and its fragments still to be there to read.
  run(harness, 0.4, 0.05);
  ASSERT_EQ(burst->head, nullptr) << "falls in place for y / 18 s, then bursts";
  ASSERT_EQ(burst->fragments.size(), 8u);
  for (const auto& fragment : burst->fragments) EXPECT_TRUE(std::isfinite(fragment->current.position.x));
  EXPECT_LT(harness.run_until_idle(0.05, 5.0), 5.0);
}

// The fragments' alpha is a fraction of the colour's: a clear colour gives
// clear debris; a count of 0 gives none.
TEST(FireEffectsTest, ADebrisSprayMakesItsCountInAFractionOfTheColoursAlpha)
{
  struct spray {
    int count;
    uint32_t argb;
    uint32_t lowest, highest;
  };
  // An alpha of 0x64 is 100, and the bounds of 70 and 130 allow each fragment 0.7 to 1.3 times
  // that. With an alpha of 0 both bounds are 0, so a fixed minimum opacity would fail the test.
  for (const spray c : {spray{0, 0xFFC86432u, 0, 0}, spray{12, 0x00C86432u, 0, 0}, spray{12, 0x64C86432u, 70, 130}}) {
    effect_harness harness;
    efEffect::spawn_debris_spray(u"stone_01", {0, 0, 0}, 2.0f, 5.0f, 1.0f, c.argb, 2, c.count, false, 0.2);
    EXPECT_EQ(count_of(harness.probe(), "stone_01"), c.count);
    // The index matches the 2 passed to the spray, which selects the manager that holds its
    // fragments.
    const CVertexMgr* manager = vertex_mgr_table[2];
    // With no fragments there is nothing to look at, and the test does not require a manager to
    // exist, so this case has to leave before the null check.
    if (c.count == 0) continue;
    ASSERT_NE(manager, nullptr);
    for (const CBillboard* b : manager->entries) {
      // A manager's list can hold empty slots, so each entry is tested before it is read.
      if (b == nullptr) continue;
      const uint32_t alpha = b->initial.colour >> 24;
      EXPECT_GE(alpha, c.lowest);
      EXPECT_LE(alpha, c.highest);
      // A negative time is a delay still to run: the 0.2 s passed to the spray is stored as -0.2.
      EXPECT_DOUBLE_EQ(b->time, -0.2);
    }
  }
}

TEST(FireEffectsTest, AGroundFlameWithANegativeCountRunsBackTheSameNumberOfSteps)
{
  // The sign gives the direction and the magnitude the number of steps. Used directly as an
  // unsigned limit, -3 would not stop after three.
  for (const float count : {3.0f, -3.0f}) {
    effect_harness harness;
    EffectSpawnParam block;
    block.position = {0, 0, 0};
    block.mirror = 1.0f;
    block.scale = 2.0f;
    block.set_value(count);
    auto* flame = entered(efEffect::new_ground_flame(block, 0xC8C85032u, false));
    harness.step(0.0);
    run(harness, 0.35, 0.05);
    EXPECT_EQ(flame->steps_made, 3u);
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CFlame"), 3);
    std::vector<float> xs;
    for (CEffect* e : effect_table().entries)
      if (auto* f = dynamic_cast<efEffect::CFlame*>(e)) xs.push_back(f->position.x);
    const float way = count > 0 ? 1.0f : -1.0f;
    // At size 2 the spacing is 1.5 x 2 = 3, so the flames stand at 0, 3, 6 or at 0, -3, -6.
    // Comparing whole vectors also fixes the order in which they were entered.
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 3.0f * way, 6.0f * way})) << "1.5 x size apart";
    harness.run_until_idle(0.05, 5.0);
    EXPECT_EQ(live_of<efEffect::CGroundFlame>(), 0);
  }
}

TEST(FireEffectsTest, GroundFlameStepsThatFallDueInOneLongFrameStartAgedByTheirLateness)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.mirror = 1.0f;
  block.scale = 4.0f;
  block.set_value(4.0f);
  auto* flame = entered(efEffect::new_ground_flame(block, 0xC8C85032u, false));
  harness.step(0.0);
  harness.step(0.25);
  ASSERT_EQ(flame->steps_made, 2u);
  // The flames made inside the long frame get an update of their own here, without growing any
  // older, before their rectangles are read.
  harness.step(0.0);
  std::vector<screen_rect_t> rects;
  flame->CollectScreenRects(rects);
  ASSERT_EQ(rects.size(), 2u);
  // Only the ratio of the two heights is compared, so the camera's scale drops out. The absolute
  // value makes the result independent of which edge is the larger.
  const float first = std::fabs(rects[0].bottom - rects[0].top);
  const float second = std::fabs(rects[1].bottom - rects[1].top);
  // Aged 0.25 s the first has grown to its full height; the second, 0.15 s
  // old, to sqrt(4 x 0.15 / 0.8) of it.
  ASSERT_GT(first, 0.0f);
  EXPECT_NEAR(second / first, std::sqrt(0.75f), 0.03f);
}

// Sparks come one per period until the count, however long the frames; a
// period of 0 throws none and a ring size of 0 sends no rings.
class BurningFireTest : public D3DFixture {};

TEST_F(BurningFireTest, BurningFiresThrowTheirSparkCountAndNoSparksOrRingsWhenSwitchedOff)
{
  struct fire_case {
    double period;
    float ring_size;
    double dt;
    int sparks, rings;
  };
  // Twelve periods of 0.04 s come to 0.48 s, so a single 0.5 s frame can span them all and must
  // still give 12 sparks, the same as frames of a sixtieth. Switching off the sparks leaves the 3
  // rings alone, and the other way round.
  for (const fire_case& c : {fire_case{0.04, 1.0f, 1.0 / 60, 12, 3}, fire_case{0.04, 1.0f, 0.5, 12, 3},
                             fire_case{0.0, 1.0f, 1.0 / 60, 0, 3}, fire_case{0.04, 0.0f, 1.0 / 60, 12, 0}}) {
    effect_harness harness;
    new efEffect::CMolotov({0, 0, 0}, 2.0f, c.ring_size, 0.4f, 6.0f, 12, 0xA0C85032u, 0xC8F0321Fu, c.period, 1.2);
    harness.step(0.0);
    harness.run_until_idle(c.dt, 10.0);
    EXPECT_EQ(count_of(harness.probe(), "ball_03"), c.sparks) << c.period << " " << c.dt;
    EXPECT_EQ(count_of(harness.probe(), "circle_18"), c.rings) << c.ring_size;
    EXPECT_EQ(entries_of(harness.probe(), "CEffectModel"), c.rings) << c.ring_size;
  }
}

TEST(FireEffectsTest, ShortMovingFireEndsAtItsFirstPuffStepAndBreathMakesFiveEmittersInThePlainColour)
{
  effect_harness harness;
  new efEffect::CMoveFire({0, 0, 0}, {10, 0, 0}, 0xA0C85032u, 0.01, 1.0f);
  harness.step(0.0);
  // The fire outlives its duration of 0.01 s: at 0.02 s it is still live, because the end is only
  // noticed at a puff step, which falls between here and 0.04 s.
  harness.step(0.02);
  EXPECT_EQ(live_of<efEffect::CMoveFire>(), 1);
  harness.step(0.02);
  EXPECT_EQ(live_of<efEffect::CMoveFire>(), 0);

  // The 9 passed here is not the number of emitters; five are made whatever it suggests.
  efEffect::spawn_fire_breath({0, 0, 0}, {10, 0, 0}, 9, 0.1, 1.0f);
  harness.probe().settle();
  EXPECT_EQ(live_of<efEffect::CFireBreath>(), 5);
  for (CEffect* e : effect_table().entries)
    if (auto* b = dynamic_cast<efEffect::CFireBreath*>(e)) EXPECT_EQ(b->colour, 0xC8C85032u);
}

TEST(FireEffectsTest, TheFireIdsBuildTheirClassesAndHandBackTheFlyingOnes)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.position = {0, 4, 0};
  // These two ids return a shot that is already in the table, which will free it. It must not be
  // put in an owning pointer, unlike the ball from id 112 below.
  for (const int id : {96, 142}) {
    CEffect* shot = harness.spawn(id, block);
    EXPECT_NE(dynamic_cast<efEffect::CFireShoot*>(shot), nullptr) << id;
    EXPECT_TRUE(shot->registered()) << "the plain shot is drawn and freed by the table, " << id;
  }
  std::unique_ptr<CEffect> ball(harness.spawn(112, block));
  auto* fire_ball = dynamic_cast<efEffect::CFireBall*>(ball.get());
  ASSERT_NE(fire_ball, nullptr);
  EXPECT_EQ(fire_ball->colour, 0xC8969632u);
  harness.spawn(333, block);
  // No step is taken in this test, so each spawned effect is still live when counted, and a count
  // of 1 also shows that the earlier ids made none of that class.
  EXPECT_EQ(live_of<efEffect::CMolotov>(), 1);
  harness.spawn(60, block);
  EXPECT_EQ(live_of<efEffect::CFire>(), 1);
  harness.spawn(98, block);
  EXPECT_EQ(live_of<efEffect::CSpecialFire>(), 1);
}

TEST(FireEffectsTest, APlainFireRoarsLouderOnlyFromScaleFiveAndSeven)
{
  struct roar {
    float scale;
    bool loud, louder;
  };
  // The thresholds are inclusive: scale 4 has the base sound alone, 5 adds the second, and 7 adds
  // the third while keeping the other two.
  for (const roar c : {roar{4, false, false}, roar{5, true, false}, roar{7, true, true}}) {
    for (const int id : {60, 215}) {
      // A new harness for each id keeps the recorded sounds to those of one spawn.
      effect_harness harness;
      EffectSpawnParam block;
      block.scale = c.scale;
      harness.spawn(id, block);
      const std::vector<std::string> sounds = harness.probe().sound_names();
      const auto has = [&](const char* name) { return std::find(sounds.begin(), sounds.end(), name) != sounds.end(); };
      EXPECT_EQ(has("ef704"), c.loud) << id << " at " << c.scale;
      EXPECT_EQ(has("ef703"), c.louder) << id << " at " << c.scale;
      EXPECT_TRUE(has("ef064")) << id;
    }
  }
}

}  // namespace
