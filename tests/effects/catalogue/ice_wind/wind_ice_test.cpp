// Wind and snow: the tornado's streak budget, the sonic wind's delay and
// stages, the blizzard's emission rate and the rectangles the travelling
// tornado and the handed-back blizzard report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/d3d_fixture.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/ice_crystals.h"
#include "effects/effect_model.h"
#include "effects/catalogue/ice_wind/blizzard.h"
#include "effects/catalogue/screen_model/catas_stone.h"
#include "effects/catalogue/common/glaciation.h"
#include "effects/catalogue/common/thunder_cell_strikes.h"
#include "effects/catalogue/common/wind_effects.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "support/program_files.h"

using tobiro::effects::CEffect;
using tobiro::effects::CEffectModel;
using tobiro::effects::effect_table;
using tobiro::effects::kEffectOwnedElsewhere;
using tobiro::effects::kRegisterAppendIfLow;
using tobiro::effects::screen_rect_t;

namespace {

using effect_kit::effect_harness;

// Goes through the effect table with a dynamic_cast, so objects of classes derived from T count
// too, and a null entry is passed over because its cast yields null.
template <class T>
int live_count()
{
  const auto& entries = effect_table().entries;
  return int(std::count_if(entries.begin(), entries.end(), [](CEffect* e) { return dynamic_cast<T*>(e) != nullptr; }));
}

// Counts what the probe has recorded since the harness began, not what is still alive, so the
// difference between two calls is the number made in between. Settling comes first so that the
// record is up to date when it is read.
int count_of(effect_harness& harness, const std::string& texture)
{
  harness.probe().settle();
  const auto& elements = harness.probe().record().elements;
  return int(std::count_if(elements.begin(), elements.end(),
                           [&](const effect_kit::element_record& e) { return e.texture == texture; }));
}

TEST(WindIceTest, TheTornadoMakesExactlySixStreaksPerUnitOfHeightFiveAStepWhateverTheFrames)
{
  // The three steps are shorter than one emission interval (0.02 / 1.5, about 0.0133 s), one and a
  // half intervals long, and far longer than the whole emission.
  for (const double dt : {0.005, 0.02, 5.0}) {
    effect_harness harness;
    harness.spawn(59, {});
    harness.step(0.0);
    int made = 0;
    // At five streaks an interval, 216 need 44 intervals or about 0.59 s, which is some 118 frames
    // at the shortest step. The limit of 400 frames leaves ample room and still ends the loop if
    // the count stalls.
    for (int frame = 0; frame < 400 && made < 216; ++frame) {
      harness.step(dt);
      const int now = count_of(harness, "wind_00");
      // A step can cross one boundary more than the whole intervals that fit in it. For 0.02 s the
      // quotient is 1.5, cut to 1, so up to two boundaries and ten streaks are allowed.
      const int crossed = int(dt / (0.02 / 1.5)) + 1;
      EXPECT_LE(now - made, 5 * crossed) << dt;
      made = now;
    }
    EXPECT_EQ(made, 216) << dt;
    harness.run_until_idle(0.05);
    EXPECT_EQ(count_of(harness, "wind_00"), 216) << "never one more, " << dt;
  }
}

// Asks the table by type instead of following the test's pointer, so it can still be called after
// the effect has ended and its object may be gone.
bool sonic_alive()
{
  const auto& entries = effect_table().entries;
  return std::any_of(entries.begin(), entries.end(),
                     [](CEffect* e) { return dynamic_cast<efEffect::CWindSonic*>(e) != nullptr; });
}

TEST(WindIceTest, ADelayedSwirlingSonicWindWaitsSoundsLateAndEndsAtItsThirdStage)
{
  effect_harness harness;
  auto* sonic = new efEffect::CWindSonic({0, 1, 0}, 2.0f, true, 1.0f, 0.5);
  harness.step(0.0);
  // Uses up 0.4 s of the 0.5 s delay. The effect is still waiting, yet its sounds are already on
  // record with their delays.
  harness.step(0.4);
  EXPECT_EQ(count_of(harness, "wind_03"), 0) << "nothing before its time reaches 0";
  std::vector<double> delays;
  for (const auto& s : harness.probe().record().sounds)
    if (s.name == "ef075b") delays.push_back(s.delay);
  ASSERT_EQ(delays.size(), 3u);
  // These delays contain the effect's own 0.5 s: the first sound falls 0.01 s after the start and
  // the third 0.41 s after it.
  EXPECT_NEAR(delays[0], 0.51, 1e-9);
  EXPECT_NEAR(delays[2], 0.91, 1e-9);
  // The pointer is read here, while the effect is known to be waiting. The loop below no longer
  // uses it.
  ASSERT_EQ(sonic->stage, 0u);
  double lived = 0.0;
  // The limit of 3 s turns an effect that does not end into a failed expectation instead of an
  // endless loop.
  while (sonic_alive() && lived < 3.0) {
    harness.step(0.01);
    lived += 0.01;
  }
  // The tolerance covers one step of 0.01 s and the rounding that builds up in the sum.
  EXPECT_NEAR(lived, 0.1 + 0.6, 0.015) << "0.1 s of delay left, then stages at 0.3, 0.4 and 0.6";
  EXPECT_EQ(count_of(harness, "wind_03"), 24) << "the converging rings";
  const auto& sounds = harness.probe().record().sounds;
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const auto& s) { return s.name == "ef810"; }), 2);
}

TEST(WindIceTest, ABlizzardBlowsFourStreaksAndOneFlakePerHundredthCrossedNoneInItsFirstFrame)
{
  effect_harness harness;
  new efEffect::CBlizzard({0, 0, 0}, true, true, 3.0, 0.0, 8.0f, 12.0f);
  harness.step(0.0);
  EXPECT_EQ(count_of(harness, "spark_ball") + count_of(harness, "ball_02"), 0);
  // 0.125 s crosses twelve whole hundredths, giving 12 * 4 = 48 streaks and 12 flakes. It lies
  // midway between 0.12 and 0.13, so rounding cannot tip the count either way.
  harness.step(0.125);
  EXPECT_EQ(count_of(harness, "spark_ball"), 48);
  EXPECT_EQ(count_of(harness, "ball_02"), 12);
  EXPECT_EQ(count_of(harness, "circle_11"), 0) << "asked for no ring";
}

TEST(WindIceTest, TheTravellingTornadoReportsItsMoverShrunkByAFifthAndTheBlizzardItsRectangleUnchanged)
{
  effect_harness harness;
  // Both effects are locals declared after the harness, so they are destroyed before it. The test
  // calls Update itself rather than stepping the harness, which is why it also sets their time by
  // hand.
  efEffect::CMoveTornado tornado({0, 0, 0}, 0.5f, 2.0f, 5.0, 0.0);
  efEffect::CBlizzard blizzard({0, 1, 0}, false, false, 2.0, 0.0, 4.0f, 4.0f);
  for (CEffect* e : std::initializer_list<CEffect*>{&tornado, &blizzard}) {
    e->time = 0.5;
    ASSERT_TRUE(e->Update(0.5));
  }
  float mover[4];
  tornado.mover->GetScreenRect(mover);
  float rectangle[4];
  blizzard.rectangle->GetScreenRect(rectangle);
  // A rectangle without width would make the shrunk and the unshrunk edges equal, and the
  // comparisons below would then prove nothing.
  ASSERT_GT(mover[2] - mover[0], 1.0f);
  ASSERT_GT(rectangle[2] - rectangle[0], 1.0f);

  std::vector<screen_rect_t> rects;
  // Each call appends to the same vector, so the order of the calls decides that index 0 is the
  // tornado and index 1 the blizzard.
  tornado.CollectScreenRects(rects);
  blizzard.CollectScreenRects(rects);
  ASSERT_EQ(rects.size(), 2u);
  const float w = mover[2] - mover[0], h = mover[3] - mover[1];
  // A fifth comes off at each side, leaving three fifths of the width and height. A mover from 100
  // to 200 would be reported as 120 to 180.
  EXPECT_FLOAT_EQ(rects[0].left, mover[0] + 0.2f * w);
  EXPECT_FLOAT_EQ(rects[0].right, mover[2] - 0.2f * w);
  EXPECT_FLOAT_EQ(rects[0].top, mover[1] + 0.2f * h);
  EXPECT_FLOAT_EQ(rects[0].bottom, mover[3] - 0.2f * h);
  EXPECT_EQ(rects[1].left, rectangle[0]);
  EXPECT_EQ(rects[1].bottom, rectangle[3]);

  // With its mover gone the tornado must cope with the null pointer: it reports no rectangle, and
  // its next Update returns false.
  tornado.mover.reset();
  rects.clear();
  tornado.CollectScreenRects(rects);
  EXPECT_TRUE(rects.empty());
  EXPECT_FALSE(tornado.Update(0.1));
}

TEST(WindIceTest, ANeedleCountOfZeroOrOnePlantsOneClusterAtOnceAndTheRowEndsAfterItsCrystalsLife)
{
  for (const float count : {0.0f, 1.0f}) {
    effect_harness harness;
    tobiro::effects::EffectSpawnParam block;
    block.set_value(count);
    // The pointer is declared after the harness, so the effect is deleted while the harness still
    // exists.
    std::unique_ptr<CEffect> needle(harness.spawn(99, block));
    ASSERT_NE(needle, nullptr);
    ASSERT_FALSE(needle->registered()) << "handed back to the caller";
    // The unique_ptr keeps ownership, and the loop below calls registered() on the object after it
    // has left the table. The flag therefore has to be set before registering, so that the table
    // does not treat the object as its own.
    needle->flags |= kEffectOwnedElsewhere;
    needle->Register(kRegisterAppendIfLow);
    harness.step(0.0);
    EXPECT_EQ(count_of(harness, "ball_02"), 2) << "one cluster's two glows at once, " << count;
    double lived = 0.0;
    // Ends when the effect leaves the table. The 3 s limit keeps a row that stays registered from
    // hanging the test.
    while (needle->registered() && lived < 3.0) {
      harness.step(0.05);
      lived += 0.05;
    }
    // Allows one step of 0.05 s plus a little rounding around the 0.8 s life.
    EXPECT_NEAR(lived, 0.8, 0.051) << count;
    EXPECT_EQ(count_of(harness, "ball_02"), 2) << count;
    const auto& sounds = harness.probe().record().sounds;
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const auto& s) { return s.name == "ef051"; }), 1);
  }
}

TEST(WindIceTest, TheSmokeCloudMakesSixHundredPuffsPlusItsEmitter)
{
  effect_harness harness;
  tobiro::effects::EffectSpawnParam block;
  block.position = {0.0f, 1.0f, 0.0f};
  harness.spawn(4, block);
  // No step has run yet, so all the puffs have to be made by the spawn itself.
  EXPECT_EQ(count_of(harness, "smoke_00"), 600);
  const auto& entries = harness.probe().record().entries;
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const effect_kit::entry_record& e) { return e.class_name == "efEffect::CSmokeBall"; }),
            1);
}

// The blade's sheet travels for T seconds and the hit at the target waits
// exactly as long; with the thunder flag the hit is a thunder slash hit.
TEST(WindIceTest, AWindBladeHitsAsItsSheetArrivesAndAtOnceWithNoTravelTime)
{
  struct blade_case {
    int id;
    float travel;
    bool thunder;
  };
  // The blade without thunder is tried with and without travel time, the thunder blade with none.
  // The travel time reaches the effect through the request's value.
  for (const blade_case c : {blade_case{63, 0.0f, false}, blade_case{63, 0.4f, false}, blade_case{627, 0.0f, true}}) {
    effect_harness harness;
    tobiro::effects::EffectSpawnParam block;
    block.position = {0.0f, 1.0f, 0.0f};
    block.target = {6.0f, 1.0f, 0.0f};
    block.set_value(c.travel);
    harness.spawn(c.id, block);
    harness.probe().settle();
    const auto& elements = harness.probe().record().elements;
    const auto sheet = std::find_if(elements.begin(), elements.end(),
                                    [](const effect_kit::element_record& e) { return e.texture == "wind_00"; });
    // The iterator is dereferenced next, so a missing sheet has to stop the test here.
    ASSERT_NE(sheet, elements.end()) << c.id;
    EXPECT_DOUBLE_EQ(sheet->lifetime, c.travel) << c.id;
    // A start time below zero is a wait, so its negation is the delay in seconds. The minimum over
    // everything except the sheet is the moment the hit begins, and 1e9 is simply larger than any
    // delay expected here.
    double earliest = 1e9;
    for (const auto& e : elements)
      if (e.texture != "wind_00") earliest = std::min(earliest, -e.start_time);
    // The thunder hit is held only to a lower bound: its first element may come later than the
    // sheet's arrival but not before it. The other hits must begin exactly on arrival.
    if (c.thunder)
      EXPECT_GE(earliest, c.travel) << c.id;
    else
      EXPECT_NEAR(earliest, c.travel, 1e-6) << "the hit starts as the sheet arrives, " << c.id;
    const auto& sounds = harness.probe().record().sounds;
    const bool pink_or_blue_hit =
        std::any_of(sounds.begin(), sounds.end(), [](const auto& s) { return s.name == "sb020"; });
    EXPECT_EQ(pink_or_blue_hit, !c.thunder) << c.id;
  }
}

class IceCrystalTest : public D3DFixture {};

// Crystals in the table, oldest-lived first.
std::vector<CEffectModel*> crystals_in_table()
{
  std::vector<CEffectModel*> out;
  for (CEffect* e : effect_table().entries)
    if (auto* m = dynamic_cast<CEffectModel*>(e)) out.push_back(m);
  // Within a cluster each crystal lives 0.01 s less than the one before, so sorting by falling
  // lifetime recovers the order of the places whatever order the table keeps. Equal lifetimes stay
  // in table order.
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->lifetime > b->lifetime; });
  return out;
}

TEST_F(IceCrystalTest, TheViewGlaciationStandsBelowTheCamerasLookAtPointAtTheRequestsDepth)
{
  effect_harness harness;
  // Differs from the request's position in each coordinate, so the expected values below show
  // which of the two a coordinate comes from.
  g_d3d_app->look_at = D3DXVECTOR3(3.0f, 20.0f, 7.0f);
  tobiro::effects::EffectSpawnParam block;
  block.position = {1.0f, 2.0f, 5.0f};
  block.scale = 2.0f;
  std::unique_ptr<CEffect> made(harness.spawn(101, block));
  auto* glaciation = dynamic_cast<efEffect::CGlaciation*>(made.get());
  // The cast gives null both when nothing was handed back and when the effect is of another type,
  // so one check covers both.
  ASSERT_NE(glaciation, nullptr) << "handed back to the caller";
  // x is the look-at point's own 3, y lies 8 below its 20, and z is one less than the request's 5.
  // The look-at depth of 7 plays no part.
  EXPECT_FLOAT_EQ(glaciation->position.x, 3.0f);
  EXPECT_FLOAT_EQ(glaciation->position.y, 12.0f);
  EXPECT_FLOAT_EQ(glaciation->position.z, 4.0f);
  EXPECT_FLOAT_EQ(glaciation->size, 0.26f);
  EXPECT_DOUBLE_EQ(glaciation->duration, 1.3);
}

TEST_F(IceCrystalTest, AClusterTakesItsPlacesInOrderEachLivingAHundredthLessAndHoldsLargeCountsToNine)
{
  // The places in units of the cluster size: the centre, the four
  // diagonals, then the four axis places further out.
  const float kPlaces[9][2] = {{0, 0},     {0.65f, -0.65f}, {-0.65f, 0.65f}, {-0.65f, -0.65f}, {0.65f, 0.65f},
                               {0, 1.04f}, {0, -1.04f},     {1.04f, 0},      {-1.04f, 0}};
  struct cluster_case {
    int count, crystals;
  };
  // Twelve is above the nine places and is held to nine, while zero makes no crystal at all.
  for (const cluster_case c : {cluster_case{5, 5}, cluster_case{9, 9}, cluster_case{12, 9}, cluster_case{0, 0}}) {
    effect_harness harness;
    const D3DXVECTOR3 p(1.0f, 0.0f, 2.0f);
    efEffect::spawn_ice_cluster(p, c.count, 6.0f, false);
    const std::vector<CEffectModel*> crystals = crystals_in_table();
    // Has to stop the test on a mismatch, since the loop indexes the vector up to the expected
    // count.
    ASSERT_EQ(int(crystals.size()), c.crystals) << c.count;
    for (int i = 0; i < c.crystals; ++i) {
      // The fifth crystal lives 0.76 s and the ninth 0.72 s.
      EXPECT_NEAR(crystals[i]->lifetime, 0.8 - 0.01 * i, 1e-9) << c.count << " " << i;
      // With a cluster size of 6 the second place lies 3.9 to the right in x and 3.9 back in z,
      // and the sixth lies 6.24 away along z alone.
      EXPECT_NEAR(crystals[i]->position.x - p.x, 6.0f * kPlaces[i][0], 1e-4) << c.count << " " << i;
      EXPECT_NEAR(crystals[i]->position.z - p.z, 6.0f * kPlaces[i][1], 1e-4) << c.count << " " << i;
      EXPECT_EQ(crystals[i]->on_end_arg, 17u) << "a shard size of 17 times the unit";
    }
    EXPECT_EQ(harness.probe().sound_names().front(), "ef376") << "the sounds play even without crystals";
  }
}

// Counts entries recorded under exactly this class name, including crystals that have already
// ended, so a long step cannot hide any that were made.
int crystals_entered(effect_harness& harness)
{
  harness.probe().settle();
  const auto& entries = harness.probe().record().entries;
  return int(std::count_if(entries.begin(), entries.end(),
                           [](const effect_kit::entry_record& e) { return e.class_name == "CEffectModel"; }));
}

TEST_F(IceCrystalTest, LongFramesNeverPassTheGlaciationsTwentyFiveCrystalsOrTheIceRowsSixSteps)
{
  for (const double dt : {0.05, 2.0}) {
    effect_harness harness;
    new efEffect::CGlaciation({0, 0, 0}, 1.0f, 0.6, 0.0);
    harness.step(0.0);
    harness.step(dt);
    // The short step gets through only part of the emission, while the 2 s step runs far past its
    // end and must stop at the cap of 25.
    EXPECT_EQ(crystals_entered(harness), dt == 0.05 ? 5 : 25) << dt;
    harness.step(dt);
    EXPECT_LE(crystals_entered(harness), 25) << dt;
  }
  for (const double dt : {0.05, 2.0}) {
    effect_harness harness;
    efEffect::spawn_ice_row({0, 0, 0}, 0.0f, 0.45f, 4.5f);
    harness.step(0.0);
    harness.step(dt);
    // The short step makes five of the six row steps, 5 * 12 = 60 crystals, and the long one all
    // six, 72.
    EXPECT_EQ(crystals_entered(harness), (dt == 0.05 ? 5 : 6) * 3 * 4) << "three clusters of four a step, " << dt;
    harness.step(dt);
    // The second step brings the short case up to 72 as well and adds nothing to the long one.
    EXPECT_EQ(crystals_entered(harness), 6 * 3 * 4) << dt;
  }
}

TEST(WindIceTest, TheIceRowEndsAtItsCrystalsShatterWithMoreSoundsTheLargerItIs)
{
  struct row_case {
    int id;
    std::vector<std::string> end_sounds;
  };
  for (const row_case& c : {row_case{535, {"ef095", "ef376"}}, row_case{536, {"ef095", "ef376", "ef806"}},
                            row_case{537, {"ef095", "ef376", "ef806", "ef803"}}}) {
    effect_harness harness;
    harness.spawn(c.id, {});
    harness.step(0.0);
    // Stops just short of 0.8 s, the life of a cluster's first crystal. The next step of 0.02 s
    // carries the row past it.
    harness.step(0.79);
    // Marks where the list ends before the shatter, so only names added by the last step are
    // compared. Order and number both have to match, so an extra sound fails too.
    const std::size_t start_sounds = harness.probe().sound_names().size();
    harness.step(0.02);
    const std::vector<std::string> names = harness.probe().sound_names();
    EXPECT_EQ(std::vector<std::string>(names.begin() + std::ptrdiff_t(start_sounds), names.end()), c.end_sounds)
        << c.id;
  }
}

class ThunderStrikeTest : public D3DFixture {};

int entered(effect_harness& harness, const std::string& class_name)
{
  harness.probe().settle();
  const auto& entries = harness.probe().record().entries;
  return int(std::count_if(entries.begin(), entries.end(),
                           [&](const effect_kit::entry_record& e) { return e.class_name == class_name; }));
}

TEST_F(ThunderStrikeTest, AStrikeCoversItsSquareOrDiamondWithBoltsRingsAndBalls)
{
  struct strike_case {
    int n;
    bool diamond, centre_only;
    int cells, bolts_per_cell, balls;
  };
  // A square of n has (2n - 1) * (2n - 1) cells, 25 for n = 3. The diamond has n * n + (n - 1) *
  // (n - 1), 13 for n = 3 as rows of 1, 3, 5, 3 and 1. One ball falls on each cell unless only the
  // centre is asked for, and a size of 0 makes nothing.
  for (const strike_case c : {strike_case{1, true, false, 1, 3, 1}, strike_case{3, true, false, 13, 3, 13},
                              strike_case{3, false, false, 25, 2, 25}, strike_case{3, false, true, 25, 2, 1},
                              strike_case{0, false, false, 0, 2, 0}}) {
    effect_harness harness;
    efEffect::spawn_thunder_strike({0, 0, 0}, c.n, 1.6f, true, c.diamond, 0.5f, 5.0f, c.centre_only, 0.0);
    EXPECT_EQ(count_of(harness, "circle_11"), c.cells) << c.n << c.diamond;
    EXPECT_EQ(entered(harness, "CLightningVolt"), c.cells * c.bolts_per_cell) << c.n << c.diamond;
    EXPECT_EQ(entered(harness, "CThunderBall"), c.balls) << c.n << c.diamond << c.centre_only;
  }
}

TEST_F(ThunderStrikeTest, RingsFadeFrom180To32AsTheGridGrowsAndRequestedCountsStayInThatRange)
{
  EXPECT_EQ(efEffect::thunder_strike_ring_alpha(1), 180u);
  EXPECT_EQ(efEffect::thunder_strike_ring_alpha(6), 32u);
  for (int n = 2; n <= 6; ++n)
    EXPECT_LT(efEffect::thunder_strike_ring_alpha(n), efEffect::thunder_strike_ring_alpha(n - 1)) << n;
  // Above six the value stays at its floor instead of falling further.
  EXPECT_EQ(efEffect::thunder_strike_ring_alpha(9), 32u);
  // Ids 52 and 54 take the count from the request: 0 still strikes the
  // point, 9 strikes no more than the six-row square.
  for (const auto& [count, cells] : {std::pair{0.0f, 1}, std::pair{9.0f, 121}}) {
    effect_harness harness;
    tobiro::effects::EffectSpawnParam block;
    block.scale = 1.6f;
    block.set_value(count);
    harness.spawn(52, block);
    EXPECT_EQ(count_of(harness, "circle_11"), cells) << count;
  }
}

class CatasStoneTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    // Puts the mesh among the program files, where the stone named effect\space_stone01 gets its
    // model from.
    write_program_file("mesh/effect/space_stone01.x",
                       temp_folder::read(std::filesystem::path(DEMO_MESH_DIR) / "effect" / "space_stone01.x"));
  }
};

TEST_F(CatasStoneTest, TheStoneClimbsOnASquareAndNeverShowsItsEndPose)
{
  // Both signs are tried, since the stone may rise or sink.
  for (const float climb : {12.0f, -12.0f}) {
    effect_harness harness;
    auto* stone = new efEffect::CCatasStone(1.0, u"effect\\space_stone01", {1, 1, 1}, {0, 0, 0}, climb, 3.0f);
    // The model is dereferenced on the next line and in the loop.
    ASSERT_NE(stone->holder.model, nullptr);
    EXPECT_EQ(stone->holder.model->world(0, 0), 0.0f) << "hidden until its first update";
    harness.step(0.0);
    float last_height = 0.0f;
    for (int frame = 1; frame <= 4; ++frame) {
      harness.step(0.25);
      // The fourth step reaches the full second and ends the stone, so its pointer is read only up
      // to the third.
      if (frame < 4) last_height = stone->holder.model->world(3, 1);
    }
    // At 0.75 of its life the height is 0.5625 of the climb, 6.75 or -6.75. World row 3, column 1
    // holds the vertical translation.
    EXPECT_FLOAT_EQ(last_height, 0.75f * 0.75f * climb) << "the pose of the update before the end";
    EXPECT_EQ(live_count<efEffect::CCatasStone>(), 0) << climb;
  }
  effect_harness harness;
  new efEffect::CCatasStone(1.0, u"effect\\no_such_stone", {1, 1, 1}, {0, 0, 0}, 12.0f, 3.0f);
  harness.step(0.0);
  EXPECT_EQ(live_count<efEffect::CCatasStone>(), 0) << "without its model it ends at its first update";
}

}  // namespace
