// The black hole, the glow spheres and the lightning pillar: what they make,
// exactly once, whatever the frame rate; when they end; and what a player
// sees of a pillar at its strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/catalogue/lightning/black_hole.h"
#include "effects/catalogue/lightning/galaxy_ball.h"
#include "effects/catalogue/lightning/gather_bursts.h"
#include "effects/catalogue/lightning/lightning_pillar.h"
#include "effects/catalogue/common/thunder_strikes.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "foundation/random.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"
#include "runtime/effect_system.h"
#include "support/program_files.h"

using tobiro::effects::CEffect;
using tobiro::effects::CEffectModel;
using tobiro::effects::effect_random_state;
using tobiro::effects::effect_table;

namespace {

using effect_kit::alive;
using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using tobiro::effects::EffectSpawnParam;

// Three schedules carry the same hole past its burst: one puts a step boundary exactly on 0.01 s
// (0.005 + 0.005), one jumps far beyond it in a single frame of 0.9 s, one creeps up in steps of
// 0.004 s. They add up to 0.515, 1.8 and 0.4 s, all short of the 2 s duration, so the hole's end
// plays no part in the counts.
TEST(BlackHoleTest, Id107ReturnsTheBlackHoleWhichBurstsOnceWhateverTheFrames)
{
  struct frames {
    const char* name;
    std::vector<double> steps;
  } cases[] = {
      {"lands exactly on 0.01", {0.0, 0.005, 0.005, 0.005, 0.5}},
      {"one long frame", {0.0, 0.9, 0.9}},
      {"many short frames", std::vector<double>(100, 0.004)},
  };
  for (const frames& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 3.0f;
    block.set_value(2.0f);
    auto* hole = dynamic_cast<efEffect::CBlackHole*>(harness.spawn(107, block));
    ASSERT_NE(hole, nullptr) << c.name;
    EXPECT_EQ(hole->duration, 2.0) << c.name;
    for (double dt : c.steps) harness.step(dt);
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), "CThunderBall"), 1) << c.name;
    EXPECT_EQ(count_of(harness.probe(), "circle_19"), 1) << c.name;
    EXPECT_EQ(count_of(harness.probe(), "circle_02"), 2) << c.name;
  }
}

// The holes made with new are stepped through the harness and not deleted here. Once a hole may
// have ended, its pointer is handed to alive() alone and not dereferenced.
TEST(BlackHoleTest, EndsAtItsDurationAndHeldStillNeitherAgesNorBursts)
{
  {
    effect_harness harness;
    auto* hole = new efEffect::CBlackHole(D3DXVECTOR3(0, 0, 0), 0.0, 2.0f, 0.0);
    harness.step(0.0);
    EXPECT_FALSE(alive(hole)) << "duration 0 ends at the first update";
    harness.probe().settle();
    EXPECT_EQ(count_of(harness.probe(), "circle_19"), 0) << "and without a burst";
  }
  effect_harness harness;
  auto* hole = new efEffect::CBlackHole(D3DXVECTOR3(0, 0, 0), 0.0, 2.0f, 0.5);
  harness.step(0.0);
  // The filter is a global switch, so it has to go back to 0 before the hole can be expected to
  // move again. In between, ten steps of 0.1 s pass, twice the 0.5 s duration, and the hole must
  // still be there without its burst.
  tobiro::core::effect_switches.update_filter = 4;  // group 1 held still
  for (int i = 0; i < 10; ++i) harness.step(0.1);
  tobiro::core::effect_switches.update_filter = 0;
  harness.probe().settle();
  EXPECT_TRUE(alive(hole));
  EXPECT_EQ(count_of(harness.probe(), "circle_19"), 0);
  // The first free step brings the hole's own time to 0.1 s, which is past the burst; the five
  // steps after it bring 0.6 s, which is past the end at 0.5 s. If the held second had counted,
  // the hole would be gone by now.
  harness.step(0.1);
  harness.probe().settle();
  EXPECT_EQ(count_of(harness.probe(), "circle_19"), 1);
  for (int i = 0; i < 5; ++i) harness.step(0.1);
  EXPECT_FALSE(alive(hole)) << "0.5 s of its own time";
}

TEST(GlowSphereTest, ShellRowsAndColoursByType)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 2.0f;
  block.variant = 7;
  harness.spawn(128, block);
  harness.probe().settle();
  EXPECT_EQ(count_of(harness.probe(), "ball_02"), 180) << "30 rows of 6 dots";
  EXPECT_EQ(count_of(harness.probe(), "circle_11"), 3);
  harness.spawn(690, block);
  harness.probe().settle();
  // The probe keeps counting from the first spawn, so 690 itself accounts for 240 - 180 = 60 dots.
  EXPECT_EQ(count_of(harness.probe(), "ball_02"), 240) << "and a ring of 60";

  // Colours are 0xAARRGGBB. Types 1 and 6 use one colour for both parts; 7 has a ring of its own
  // but shares its sphere with the fallback; 0 and -3 stand for types without a colour of their
  // own, a negative one included.
  struct colours {
    int type;
    uint32_t sphere, ring;
  } table[] = {{1, 0xE6C83232u, 0xE6C83232u},
               {6, 0xB4C86432u, 0xB4C86432u},
               {7, 0xA0FFFFFFu, 0xFF3232C8u},
               {0, 0xA0FFFFFFu, 0xA06464C8u},
               {-3, 0xA0FFFFFFu, 0xA06464C8u}};
  for (const colours& c : table) {
    EXPECT_EQ(efEffect::glow_sphere_colour(c.type), c.sphere) << c.type;
    EXPECT_EQ(efEffect::glow_ring_colour(c.type), c.ring) << c.type;
  }
}

TEST(LightningPillarTest, TwentyBoltStepsThenEndsAtAnyFrameRate)
{
  // A long frame makes every funnel due before its bolt steps run out.
  struct frames {
    double dt;
    int funnels;
  } cases[] = {{0.03, 5}, {0.033, 5}, {1.0, 12}};
  // The same totals must come out of some forty short frames or a single long one, so a long frame
  // has to catch up on the bolt steps it jumped over. Only the funnels may differ, which is why
  // their number sits in the table beside dt.
  for (const auto [dt, funnels] : cases) {
    effect_harness harness;
    auto* pillar = new efEffect::CHoumeizan(D3DXVECTOR3(0, 0, 0), 6.0f);
    harness.step(0.0);
    harness.probe().settle();
    // These 4 bolts and 3 dots are there before any time has passed. The totals below are written
    // as additions to them: twenty steps of 2 bolts give 40, twenty steps of 6 dots give 120.
    const int standing = entries_of(harness.probe(), "CLightningVolt");
    EXPECT_EQ(standing, 4) << dt;
    EXPECT_EQ(count_of(harness.probe(), "ball_02"), 3) << "the first update makes nothing, " << dt;
    double t = 0.0;
    // The 2 s limit keeps a pillar that never ends from hanging the test; the alive() check after
    // the loop then reports it. At a dt of 1.0 the limit leaves room for two frames.
    while (alive(pillar) && t < 2.0) {
      harness.step(dt);
      t += dt;
    }
    harness.probe().settle();
    EXPECT_FALSE(alive(pillar)) << dt;
    EXPECT_EQ(entries_of(harness.probe(), "CLightningVolt"), 4 + 40) << dt;
    EXPECT_EQ(count_of(harness.probe(), "ball_02"), 3 + 120) << dt;
    EXPECT_EQ(count_of(harness.probe(), "circle_19"), funnels) << dt;
  }
}

TEST(ThunderTest, AFieldStrikesEveryOtherCellOnceWithARingOnEveryOddCount)
{
  for (const double dt : {0.01, 0.05, 1.0}) {
    effect_harness harness;
    auto* field = new efEffect::CThunder(D3DXVECTOR3(0, 0, 0), 0.65f, 0.65f, 40.0f);
    harness.step(0.0);
    double t = 0.0;
    while (alive(field) && t < 2.0) {
      harness.step(dt);
      t += dt;
    }
    harness.probe().settle();
    EXPECT_FALSE(alive(field)) << dt;
    EXPECT_EQ(entries_of(harness.probe(), "CThunderBall"), 35) << dt;
    // The 35 strikes bring the count to 36, as the long frame below shows, so it runs through 2 to
    // 36. The odd numbers in that range are 3, 5 .. 35, and (35 - 3) / 2 + 1 = 17 rings.
    EXPECT_EQ(count_of(harness.probe(), "circle_11"), 17) << "counts 3, 5 .. 35, " << dt;
  }
  // One long frame: the 35 free cells fill and none is struck twice.
  effect_harness harness;
  // This field is a local driven by hand rather than by the harness, so its time has to be set
  // before Update is called with the matching step. Update returning false means the whole field
  // was worked off in that one call.
  efEffect::CThunder field(D3DXVECTOR3(0, 0, 0), 1.0f, 1.0f, 40.0f);
  field.time = 0.5;
  EXPECT_FALSE(field.Update(0.5));
  int marked = 0;
  for (const auto& row : field.cells)
    for (int cell : row) marked += cell;
  // One cell is marked besides the 35 that are struck, hence 36. The sum over the cells and the
  // running count must agree: a cell struck twice would leave fewer cells marked than the count
  // claims.
  EXPECT_EQ(marked, 36);
  EXPECT_EQ(field.struck, 36);
}

TEST(ThunderTest, TheVoltDiscLeavesEveryGeneratorAsItWas)
{
  effect_harness harness;
  // Both states are copied before the spawn, since the functions report the current state. A draw
  // moves an xorshift state on, so four equal words afterwards mean that the sequence other
  // effects will see has not shifted. The 16 table entries show that the spawn really did its work
  // in between.
  const xorshift128_state_t global = xorshift128_global();
  const xorshift128_state_t effect = effect_random_state();
  EffectSpawnParam block;
  block.scale = 3.0f;
  block.set_value(0.2f);
  harness.spawn(679, block);
  harness.probe().settle();
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CThunderVolt"), 16);
  const auto same = [](const xorshift128_state_t& a, const xorshift128_state_t& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  };
  EXPECT_TRUE(same(global, xorshift128_global()));
  EXPECT_TRUE(same(effect, effect_random_state()));
}

TEST(ThunderTest, AVoltChargesOnlyWhileItWaitsItsDelay)
{
  for (const float delay : {0.0f, 0.5f}) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 3.0f;
    block.set_value(delay);
    harness.spawn(342, block);
    harness.probe().settle();
    EXPECT_EQ(count_of(harness.probe(), "ball_02"), delay > 0.0f ? 1 : 0) << delay;
    CEffect* volt = nullptr;
    // The volt is looked up in the effect table by its type, and the ASSERT below stops the test
    // if none was found, before the pointer is used.
    for (CEffect* e : effect_table().entries)
      if (dynamic_cast<efEffect::CThunderVolt*>(e) != nullptr) volt = e;
    ASSERT_NE(volt, nullptr);
    harness.step(0.0);
    // The cast truncates, so rounding may cost one step: the volt is then 0.85 or 0.9 s into its
    // strike, still short of 1 s. The four steps further down add 0.2 s, which passes 1 s in both
    // cases.
    for (int i = 0; i < int((delay + 0.9) / 0.05); ++i) harness.step(0.05);
    EXPECT_TRUE(alive(volt)) << "the bolt strikes after the delay and lasts 1 s, " << delay;
    for (int i = 0; i < 4; ++i) harness.step(0.05);
    EXPECT_FALSE(alive(volt)) << delay;
  }
}

TEST(ThunderTest, ARunningVoltOfLengthZeroEndsAtOnceButItsArcsStillFly)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 2.0f;
  block.set_value(0.0f);
  CEffect* volt = harness.spawn(103, block);
  ASSERT_NE(dynamic_cast<efEffect::CLightningVolt*>(volt), nullptr);
  // An unregistered volt is not in the effect table, so harness steps would not reach it and the
  // caller owns it. That is why the test calls Update itself and deletes the volt afterwards.
  EXPECT_FALSE(volt->registered()) << "handed to its receiver";
  EXPECT_FALSE(volt->Update(0.0));
  delete volt;
  // The arcs are counted after the volt is gone: they are table entries of their own and do not
  // depend on the object that sent them out.
  harness.probe().settle();
  EXPECT_EQ(entries_of(harness.probe(), "CLightningRun"), 8 + 3);
}

TEST(GatherBurstTest, TheStrongBurstDoublesItsRingsBallsAndStreaks)
{
  struct counts {
    bool strong;
    int rings, balls, streaks;
  } table[] = {{true, 6, 64, 6}, {false, 3, 32, 3}};
  // All four pairings of strength and direction run, because the direction must not change a
  // count; only strong does, by exactly two.
  for (const counts& c : table)
    for (const bool vertical : {false, true}) {
      effect_harness harness;
      efEffect::spawn_gather_burst(D3DXVECTOR3(0, 0, 0), c.strong, 2.0f, vertical);
      harness.probe().settle();
      EXPECT_EQ(count_of(harness.probe(), "circle_30"), c.rings) << c.strong << vertical;
      EXPECT_EQ(count_of(harness.probe(), "ball_02"), c.balls) << c.strong << vertical;
      int streaks = 0;  // the ball burst's own "ball_03" start at once
      // A negative start_time is a delay before the element begins. The streaks wait and the ball
      // burst's dots do not, so the sign tells apart two uses of the same texture.
      for (const auto& e : harness.probe().record().elements)
        streaks += e.texture == "ball_03" && e.start_time < 0.0 ? 1 : 0;
      EXPECT_EQ(streaks, c.streaks) << c.strong << vertical;
    }
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 1.0f;
  harness.spawn(566, block);
  harness.probe().settle();
  EXPECT_EQ(count_of(harness.probe(), "hit2"), 128) << "eight bursts of sixteen streaks";
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CConcentrate"), 16);
}

TEST(RedChargeBurstTest, GathersAboveAndSpinsOnTheGround)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 2.0f;
  block.set_value(4.0f);
  harness.spawn(444, block);
  harness.probe().settle();
  EXPECT_EQ(count_of(harness.probe(), "circle_11"), 3);
  EXPECT_EQ(count_of(harness.probe(), "circle_04"), 2);
  EXPECT_EQ(count_of(harness.probe(), "wind_00"), 10);
  // Models with a scale of zero or less in y are left out, and the two that remain are the bowls.
  // The request carries a value of 4, yet both must start at y = 0.
  int bowls = 0;
  for (CEffect* e : effect_table().entries)
    if (auto* m = dynamic_cast<CEffectModel*>(e); m != nullptr && m->start.scale.y > 0.0f) {
      ++bowls;
      EXPECT_EQ(m->start.position.y, 0.0f) << "on the ground point whatever the height";
    }
  EXPECT_EQ(bowls, 2);
}

TEST(GalaxyBallTest, MotesGatherThenTheBallGrowsAndTheStrikesFall)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 1.0f;
  harness.spawn(424, block);
  harness.probe().settle();
  efEffect::CGalaxyBall* ball = nullptr;
  for (CEffect* e : effect_table().entries)
    if (auto* g = dynamic_cast<efEffect::CGalaxyBall*>(e)) ball = g;
  ASSERT_NE(ball, nullptr);
  EXPECT_NEAR(ball->time, -0.7, 1e-9) << "the ball shows from 0.7 s";
  EXPECT_EQ(ball->lifetime, 3.0);
  // An element that starts at -d begins d seconds after the spawn, so it ends at lifetime -
  // start_time: one starting at -0.7 with a lifetime of 2 ends at 2.7 s. The strike bounds start
  // at 10 and 0, values that would pass their checks without any strike; the count of 16 rules
  // that out.
  double motes_end = 0.0, first_strike = 10.0, last_strike = 0.0;
  for (const auto& e : harness.probe().record().elements) {
    if (e.texture == "ball_05" && !e.primitive) {
      EXPECT_GE(-e.start_time, 0.0);
      motes_end = std::max(motes_end, e.lifetime - e.start_time);
    }
    if (e.texture == "circle_11") {
      first_strike = std::min(first_strike, -e.start_time);
      last_strike = std::max(last_strike, -e.start_time);
    }
  }
  EXPECT_NEAR(motes_end, 2.7, 0.03) << "motes gather from 0 to 2.7 s";
  EXPECT_GE(first_strike, 2.7 - 1e-6);
  EXPECT_LE(last_strike, 2.9);
  EXPECT_EQ(count_of(harness.probe(), "circle_11"), 16);

  // The layers come once, even when the first real step jumps past them.
  harness.step(0.0);
  // This step takes the ball from -0.7 s past zero within one frame. The further 0.5 s gives a
  // layer that was made twice the chance to show up in the count.
  harness.step(0.7 + 0.5);
  harness.step(0.5);
  harness.probe().settle();
  EXPECT_EQ(count_of(harness.probe(), "galaxy01"), 3);
}

TEST(GalaxyBallTest, HeldSpheresAreHandedBackOutsideTheTableAndNeverEndByThemselves)
{
  for (const int id : {685, 687}) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    block.variant = 3;
    CEffect* held = harness.spawn(id, block);
    ASSERT_NE(held, nullptr) << id;
    EXPECT_FALSE(held->registered()) << id;
    held->SetPosition(D3DXVECTOR3(1.0f, 2.0f, 3.0f));
    for (int i = 0; i < 50; ++i) {
      // Outside the table nothing advances the sphere's time, so the holder does it before each
      // Update. Fifty rounds of 0.1 s make 5 s, and Update must keep returning true; the sphere
      // goes only when its holder deletes it.
      held->time += 0.1;
      EXPECT_TRUE(held->Update(0.1)) << id;
    }
    delete held;
  }
  EXPECT_EQ(efEffect::energy_mote_colour(3), efEffect::energy_mote_colour(0)) << "outside 1, 4, 5, 7: green";
  EXPECT_EQ(efEffect::energy_mote_colour(7), 0xB46464C8u);
}

// The demo pictures in the program's folder, so that the pillar is drawn
// with its own images.
class LightningPixelsTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    // The base fixture is set up before the pictures are copied, and the copying is done before
    // the test body draws anything. A missing picture folder makes directory_iterator throw, which
    // fails the test here rather than at a dark pillar.
    D3DFixture::SetUp();
    const std::filesystem::path pictures = std::filesystem::path(DEMO_MESH_DIR) / ".." / "bmp" / "effect";
    for (const auto& entry : std::filesystem::directory_iterator(pictures))
      if (entry.path().extension() == ".png")
        write_program_file("bmp/effect/" + entry.path().filename().string(), temp_folder::read(entry.path()));
  }
  // As a member it is built before SetUp and destroyed after TearDown, so it spans both the
  // writing of the pictures and their use.
  program_files_lock pictures_lock_;
};

TEST_F(LightningPixelsTest, APillarAtItsStrikeLightsAVerticalBandOverTheTarget)
{
  effect_harness harness;
  // The frame without the pillar is taken first and serves as the background: the test measures
  // what the pillar adds, not how bright the scene is.
  const std::vector<std::uint32_t> empty = harness.frame();
  EffectSpawnParam block;
  block.scale = 6.0f;
  harness.spawn(631, block);
  harness.step(0.0);
  harness.step(0.05);
  const std::vector<std::uint32_t> lit = harness.frame();
  const auto light = [](std::uint32_t c) { return int((c >> 16) & 0xFFu) + int((c >> 8) & 0xFFu) + int(c & 0xFFu); };
  const effect_harness::pixel_at foot = harness.screen_of(0.0f, 0.0f, 0.0f);
  const effect_harness::pixel_at top = harness.screen_of(0.0f, 30.0f, 0.0f);
  // Rows count downwards, so the point 30 units up has the smaller y. It may project above the
  // screen, hence the clamping to rows 0 to 179. The ASSERT below also keeps the divisor to - from
  // + 1 above zero.
  const int from = std::max(0, top.y), to = std::min(179, foot.y);
  ASSERT_GT(to - from, 20) << "the band spans a good part of the screen";
  // How much a column brightened on average over the rows above the target.
  const auto brightening = [&](int x) {
    double sum = 0.0;
    for (int y = from; y <= to; ++y) {
      // Pixels lie row by row, 320 to a row. The column is clamped, so a probe 100 pixels aside of
      // the target that falls off the screen reads the edge column instead of a neighbouring row.
      const std::size_t i = std::size_t(y) * 320 + std::size_t(std::clamp(x, 0, 319));
      sum += light(lit[i]) - light(empty[i]);
    }
    return sum / double(to - from + 1);
  };
  int brightest = 0;
  // The strict comparison keeps the leftmost of equally bright columns. A screen without a pillar
  // would therefore answer 0, far from the target's column.
  for (int x = 1; x < 320; ++x)
    if (brightening(x) > brightening(brightest)) brightest = x;
  EXPECT_NEAR(brightest, foot.x, 6) << "the brightest column stands on the target";
  const double band = brightening(foot.x);
  EXPECT_GT(band, 60.0);
  for (const int away : {-100, 100}) EXPECT_GT(band, 1.5 * brightening(foot.x + away)) << away;
}

}  // namespace
