// The rail gun, the thunder beam and planet spark, the dark magic and fatal
// hit, the frying pan and byako bolts, and the arc sparks: what they make,
// when, and when they end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/beam_trail.h"
#include "effects/catalogue/lightning/byako_bolts.h"
#include "effects/catalogue/lightning/dark_magic.h"
#include "effects/catalogue/screen_model/explosions.h"
#include "effects/catalogue/lightning/rail_gun.h"
#include "effects/catalogue/lightning/thunder_beam.h"
#include "effects/effect_table.h"
#include "effects/tweens.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CEffect;
using tobiro::effects::CEffectBeam;
using tobiro::effects::effect_table;
using tobiro::effects::tween_bezier_quadratic;

namespace {

using effect_kit::alive;
using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::life_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

int sounds_of(const effect_kit::effect_probe& probe, const std::string& name)
{
  int n = 0;
  for (const auto& s : probe.record().sounds) n += s.name == name ? 1 : 0;
  return n;
}

TEST(RailgunTest, Id104HandsBackTheGunWhichPulsesRingsUntilNineTenthsOfItsLife)
{
  // Each volley is eight lightning runs, and even a gun with no life at all fires one.
  struct fire {
    float seconds;
    int volleys;
  } cases[] = {{1.0f, 4}, {0.1f, 1}, {0.0f, 1}};
  for (const fire& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    block.mirror = -1.0f;
    block.set_value(c.seconds);
    auto* gun = dynamic_cast<efEffect::CRailgun*>(harness.spawn(104, block));
    ASSERT_NE(gun, nullptr) << c.seconds;
    // The volleys are counted before any step, so the spawn has to make all of them at once, later
    // ones included.
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), "CLightningRun"), 8 * c.volleys) << c.seconds;
    EXPECT_EQ(count_of(harness.probe(), "beam_02"), 1) << "orange unless value2 is set, " << c.seconds;
    // The gun is stepped until it ends, so its pointer must not be used after this.
    const double ended = life_of(harness, gun, 0.01);
    EXPECT_NEAR(ended, c.seconds, 0.011) << c.seconds;
    // A life of 1 s gives 0.9 / 0.05 = 18 rings, 0.1 s gives 1.8 cut to 1, and 0 gives none. The
    // added 1e-9 keeps rounding from cutting 18 down to 17.
    harness.probe().settle();
    // Rings at every 0.05 s boundary up to 0.9 of the life.
    EXPECT_EQ(count_of(harness.probe(), "circle_02"), int(std::floor(0.9 * c.seconds / 0.05 + 1e-9))) << c.seconds;
  }
  effect_harness harness;
  EffectSpawnParam block;
  block.set_value(1.0f);
  block.set_value2(1.0f);
  EXPECT_EQ(harness.spawn(384, block), nullptr) << "384 fires the same gun but hands nothing back";
  harness.probe().settle();
  // With nothing handed back, the gun can only be found through the recorded entries.
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CRailgun"), 1);
  EXPECT_EQ(count_of(harness.probe(), "beam_00"), 1) << "blue";
  EXPECT_EQ(entries_of(harness.probe(), "CLightningRun"), 8 * 4);
}

TEST(ThunderBeamTest, TheTwoTrailsArePointSymmetricAndStopAtTheEndOfTheSpiral)
{
  effect_harness harness;
  const D3DXVECTOR3 centre(3.0f, 1.0f, -2.0f);
  auto* beam = new efEffect::CThunderBeam(centre, 0.4f, 20.0f, 0.3f, false, true, 1.2);
  harness.step(0.0);
  int last_count = 0;
  // The steps are uneven on purpose: the first four add up to 0.209 s, and the last one jumps past
  // the 1.2 s the spiral takes.
  for (const double dt : {0.016, 0.05, 0.11, 0.033, 2.0}) {
    harness.step(dt);
    const CEffectBeam& a = *beam->trails[0];
    const CEffectBeam& b = *beam->trails[1];
    ASSERT_EQ(a.last, b.last);
    for (int i = 0; i <= a.last; ++i) {
      // If the trails mirror each other through the centre, the midpoint of every pair of points
      // with the same index is the centre. This needs both trails to be equally long, hence the
      // check on last before it.
      const D3DXVECTOR3 mid = (a.points[i] + b.points[i]) * 0.5f;
      EXPECT_NEAR(mid.x, centre.x, 1e-4) << i;
      EXPECT_NEAR(mid.y, centre.y, 1e-4) << i;
      EXPECT_NEAR(mid.z, centre.z, 1e-4) << i;
    }
    // last is an index, so the number of points is one more.
    last_count = a.last + 1;
  }
  EXPECT_TRUE(beam->done);
  // 1.2 s of points every 0.03 s, the long last frame adding only the end.
  EXPECT_LE(last_count, 41);
  // The first trail must finish on the spiral's own end point even though a single long frame
  // skipped most of the way there. That end lies 20 from the centre on the ground plane, the
  // radius passed in.
  const D3DXVECTOR3 end = beam->spiral_point(1.0f, 1.0);
  const D3DXVECTOR3 head = beam->trails[0]->points[beam->trails[0]->last];
  EXPECT_NEAR(head.x, end.x, 1e-4);
  EXPECT_NEAR(head.z, end.z, 1e-4);
  EXPECT_NEAR(std::hypot(end.x - centre.x, end.z - centre.z), 20.0, 1e-3);
  harness.probe().settle();
  // Two arcs a side every 0.06 s until the glows reach the spiral's end.
  EXPECT_GE(entries_of(harness.probe(), "CLightningVolt"), 4 * 10);
  EXPECT_LT(life_of(harness, beam, 0.05), 3.0) << "ends once its trails and glows have played out";
}

TEST(PlanetThunderSparkTest, BeamsUntil0_6BombsAt1_4EndsAt3_2)
{
  for (const double dt : {0.02, 0.05}) {
    effect_harness harness;
    CEffect* spark = harness.spawn(105);
    ASSERT_NE(dynamic_cast<efEffect::CPlanetThunderSpark*>(spark), nullptr) << dt;
    std::vector<double> beams_at, bombs_at;
    harness.step(0.0);
    double t = 0.0;
    // Kept across passes so that every entry is examined once and gets the time of the step after
    // which it first appeared.
    std::size_t seen = 0;
    while (alive(spark) && t < 5.0) {
      const auto& entries = harness.probe().record().entries;
      for (; seen < entries.size(); ++seen) {
        if (entries[seen].class_name == "efEffect::CThunderBeam") beams_at.push_back(t);
        if (entries[seen].class_name == "efEffect::CThunderBomb") bombs_at.push_back(t);
      }
      harness.step(dt);
      t += dt;
      harness.probe().settle();
    }
    ASSERT_EQ(beams_at.size(), 4u) << dt;
    // The beams are due at 0, 0.2, 0.4 and 0.6 s. An event can only show up at a step, so it may
    // be seen up to one step late.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(beams_at[i], 0.2 * i, dt + 1e-9) << dt;
    ASSERT_EQ(bombs_at.size(), 2u) << dt;
    EXPECT_NEAR(bombs_at[0], 1.4, dt + 1e-9) << dt;
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CExplode"), 2) << dt;
    // t stops growing when the spark dies, so it holds the spark's life to within one step.
    EXPECT_NEAR(t, 3.2, dt + 1e-9) << dt;
  }
}

// With a scale of 7, id 242 shrinks its radius to 20 * 7 / 14 = 10, while id 105 keeps 20 whatever
// the scale. No step is run, so only the beam made at the spawn is in the table.
TEST(ThunderBeamTest, TheIdsBuildTheirBeamsInTheirColours)
{
  struct beam_id {
    int id;
    float size, radius;
    bool blue;
  } cases[] = {{242, 0.35f, 20.0f * 7.0f / 14.0f, true}, {105, 0.4f, 20.0f, false}};
  for (const beam_id& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 7.0f;
    harness.spawn(c.id, block);
    int beams = 0;
    for (CEffect* e : effect_table().entries)
      if (auto* beam = dynamic_cast<efEffect::CThunderBeam*>(e)) {
        ++beams;
        EXPECT_FLOAT_EQ(beam->size, c.size) << c.id;
        EXPECT_FLOAT_EQ(beam->radius, c.radius) << c.id;
        EXPECT_EQ(beam->beam_blue, c.blue) << c.id;
        EXPECT_EQ(beam->arc_blue, c.blue) << c.id;
      }
    EXPECT_EQ(beams, 1) << c.id;
  }
}

TEST(DarkMagicTest, BurstsIntoItsBlackHolesAtTheLifetimeEvenInOneLongStep)
{
  struct magic {
    int id;
    int holes;
    int loud_sounds;
  } cases[] = {{345, 1, 0}, {346, 17, 1}};
  for (const magic& c : cases)
    for (const double dt : {0.05, 1.5}) {
      effect_harness harness;
      harness.spawn(c.id);
      harness.probe().settle();
      // Checked before any step, so these 64 elements belong to the build-up and not to the burst.
      EXPECT_EQ(count_of(harness.probe(), "ball_03") + count_of(harness.probe(), "ball_05"), 4 + 60) << c.id;
      harness.run_until_idle(dt, 1.6);
      harness.probe().settle();
      EXPECT_EQ(entries_of(harness.probe(), "efEffect::CBlackHole"), c.holes) << c.id << " " << dt;
      EXPECT_GE(count_of(harness.probe(), "circle_11"), 1) << c.id;
      EXPECT_EQ(sounds_of(harness.probe(), "ef077b"), c.loud_sounds) << c.id;
    }
}

TEST(FatalHitTest, ThreeCrossesAtMostWithAlphasFromTheColour)
{
  struct hit {
    uint32_t argb;
    uint32_t star_alpha, slash_alpha;
  } cases[] = {{0xC8C83232u, 160, 120}, {0x04C83232u, 0, 0}, {0xFF969632u, 204, 153}};
  for (const hit& c : cases)
    for (const double dt : {0.01, 0.2}) {
      effect_harness harness;
      efEffect::spawn_fatal_hit(D3DXVECTOR3(0, 0, 0), c.argb, 2.0f, 0xC8C83232u);
      efEffect::CFatalHit* fatal = nullptr;
      for (CEffect* e : effect_table().entries)
        if (auto* f = dynamic_cast<efEffect::CFatalHit*>(e)) fatal = f;
      ASSERT_NE(fatal, nullptr);
      // The top byte of the colour is its alpha. It is read here because the next line runs the
      // effect to its end.
      EXPECT_EQ(fatal->argb >> 24, c.slash_alpha);
      EXPECT_LE(life_of(harness, fatal, dt), 0.12 + dt + 1e-9) << dt;
      harness.probe().settle();
      int slashes = 0;
      // The kind is tested as well as the texture, so that other elements drawn with the same
      // picture are left out.
      for (const auto& e : harness.probe().record().elements) slashes += e.texture == "ball_03" && e.kind == 5;
      EXPECT_EQ(slashes, 6) << "three crosses of two, " << dt;
      EXPECT_EQ(count_of(harness.probe(), "hit1"), 2);
    }
}

TEST(MorningShotTest, ThePanLandsAtHalfASecondAndHitsTwice)
{
  effect_harness harness;
  harness.spawn(95);
  harness.probe().settle();
  ASSERT_EQ(count_of(harness.probe(), "frypan"), 1);
  CEffect* shot = nullptr;
  for (CEffect* e : effect_table().entries)
    if (dynamic_cast<efEffect::CMorningShot*>(e) != nullptr) shot = e;
  ASSERT_NE(shot, nullptr);
  // Measured in steps of 0.02 s, so the tolerance is one step plus a little rounding.
  EXPECT_NEAR(life_of(harness, shot, 0.02), 0.62, 0.021);
  harness.probe().settle();
  EXPECT_EQ(sounds_of(harness.probe(), "sb005"), 1) << "the sounds come with the first impact only";
  EXPECT_EQ(count_of(harness.probe(), "hit2"), 24) << "twelve streaks at each impact";
}

// A bolt whose trail cannot be made.
struct trailless_byako : efEffect::CByako {
  using CByako::CByako;
  // Gives the bolt a null trail, so the cases below show that its flight and its end do not depend
  // on having one.
  CEffectBeam* make_trail(uint32_t, float) override { return nullptr; }
};

TEST(ByakoTest, ABoltArrivesAfterItsTravelTimeAndAtOnceWithNone)
{
  struct flight {
    double travel;
    bool with_trail;
    double ends_by;
  } cases[] = {{0.0, true, 0.0}, {0.3, true, 0.3}, {0.3, false, 0.3}, {0.0, false, 0.0}};
  for (const flight& c : cases) {
    effect_harness harness;
    const D3DXVECTOR3 from(0, 10, 0), to(5, 0, 0);
    efEffect::CByako* bolt = c.with_trail ? new efEffect::CByako(from, to, 1.0f, 7, c.travel)
                                          : new trailless_byako(from, to, 1.0f, 7, c.travel);
    // Runs the bolt to its end. The next line can then ask whether the trail is still in the
    // table, which requires that the trail does not go down with its bolt.
    EXPECT_NEAR(life_of(harness, bolt, 0.01), c.ends_by, 0.011) << c.travel << c.with_trail;
    EXPECT_EQ(live_of<CEffectBeam>(), c.with_trail ? 1 : 0) << "the trail outlives the bolt";
    harness.run_until_idle(0.05, 2.0);
    EXPECT_EQ(live_of<CEffectBeam>(), 0) << "and fades out";
  }
  // Id 400 with no travel time: the ring explosion plays at once.
  effect_harness harness;
  EffectSpawnParam block;
  block.variant = 3;
  block.target = {4.0f, 0.0f, 0.0f};
  harness.spawn(400, block);
  // A step of no length is enough for both bolts to arrive and leave the table, which is why two
  // are on record and none is alive.
  harness.step(0.0);
  harness.probe().settle();
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CByako"), 2);
  EXPECT_EQ(live_of<efEffect::CByako>(), 0);
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CExplosion"), 1);
}

TEST(ByakoTest, StrikesMakeThirtyGlowsSixtyBoltsAndThirtyExplosionsEveryThirdLoud)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 1.0f;
  harness.spawn(429, block);
  harness.probe().settle();
  int glows = 0;
  // Only primitives count here, so other elements with the same texture do not raise the number.
  for (const auto& e : harness.probe().record().elements) glows += e.texture == "ball_05" && e.primitive;
  EXPECT_EQ(glows, 30);
  // Each of the thirty strikes has two bolts, one glow and one explosion.
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CByako"), 60);
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CExplosion"), 30);
  int loud = 0;
  // Nothing has been stepped, so the explosions are still in the table and their sound field can
  // be read. One in three has a sound, 30 / 3 = 10.
  for (CEffect* e : effect_table().entries)
    if (auto* x = dynamic_cast<efEffect::CExplosion*>(e)) loud += x->sound != 0;
  EXPECT_EQ(loud, 10);
}

TEST(OrangeHitGridTest, TwelveHitsInThreeWaves)
{
  effect_harness harness;
  harness.spawn(401);
  harness.probe().settle();
  int delays[3] = {};
  for (const auto& e : harness.probe().record().elements)
    if (e.texture == "ball_03" && e.primitive) {
      // Turns the delay into a wave number: a start time of -0.1 gives 1. Rounding to the nearest
      // absorbs float error, and a number outside the three waves is skipped rather than written
      // past the array.
      const int wave = int(std::lround(-e.start_time / 0.1));
      if (wave >= 0 && wave < 3) ++delays[wave];
    }
  for (int wave = 0; wave < 3; ++wave) EXPECT_EQ(delays[wave], 4 * 8) << "four hits of eight streaks, wave " << wave;
}

TEST(ArcSparksTest, TheBezierTweenRunsFromStartToEnd)
{
  const float start[3] = {0, 4, 0}, control[3] = {2, 0, 0}, end[3] = {4, 1, 0};
  struct at {
    double time;
    float x, y;
  } cases[] = {{0.0, 0, 4}, {1.0, 4, 1}, {0.5, 2, 1.25f}};
  // At half time the start and end weigh a quarter each and the control point a half: x = 0 + 1 +
  // 1 = 2 and y = 1 + 0 + 0.25 = 1.25. The curve is pulled towards the control point without
  // passing through it.
  for (const at& c : cases) {
    float out[3];
    EXPECT_TRUE(tween_bezier_quadratic(out, start, c.time, 1.0, ease_linear, control, end));
    EXPECT_NEAR(out[0], c.x, 1e-5) << c.time;
    EXPECT_NEAR(out[1], c.y, 1e-5) << c.time;
  }
}

TEST(ArcSparksTest, SparkSetsStreaksAndTheWhirlsSheets)
{
  struct spawn {
    int id;
    int sparks, streaks, sheets;
  } cases[] = {
      {404, 30, 0, 0}, {405, 90, 30, 0}, {466, 90, 0, 40 + 120}};  // the column's sheets and the whirlwind's quads
  for (const spawn& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    // The counts have to hold even at a scale of zero.
    block.scale = 0.0f;
    harness.spawn(c.id, block);
    harness.probe().settle();
    EXPECT_EQ(count_of(harness.probe(), "kyper0"), c.sparks) << c.id;
    int streaks = 0;
    for (const auto& e : harness.probe().record().elements) {
      // Streaks share their texture with other elements, so the lifetime singles them out.
      // Comparing with == works because 0.5 has an exact floating-point form.
      streaks += e.texture == "ball_03" && e.primitive && e.lifetime == 0.5;
      if (e.texture == "kyper0") {
        // The latest spark must start before 0.6 * 3 + 0.6 = 2.4 s.
        EXPECT_LT(-e.start_time, 0.6 * 3 + 0.6 + 1e-9) << c.id;
        EXPECT_EQ(e.kind, 2) << c.id;
      }
    }
    EXPECT_EQ(streaks, c.streaks) << c.id;
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), c.sheets) << c.id;
  }
}

}  // namespace
