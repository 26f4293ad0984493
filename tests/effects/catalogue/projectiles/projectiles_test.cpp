// Things that fly from a user to a target: arrows, thrown projectiles, drain
// beams, flying spears and talismans. Where they fly, when they land, what
// they burst into and how much they shed, at any frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "backends/device_state_recorder.h"
#include "effects/beam_trail.h"
#include "effects/catalogue/projectiles/proj_arrows.h"
#include "effects/catalogue/projectiles/proj_drain_beams.h"
#include "effects/catalogue/projectiles/proj_flight.h"
#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/common/proj_spears.h"
#include "effects/catalogue/projectiles/proj_talismans.h"
#include "effects/catalogue/projectiles/proj_thrown.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/lightning.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"
#include "support/program_files.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectBeam;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CLightningVolt;
using tobiro::effects::effect_table;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

constexpr float kPi = 3.1415927f;

// Both points share y = 1 and z = 0, so a flight runs straight along x and tests can tell the two
// ends apart by x alone.
EffectSpawnParam request(float x0, float x1, float value, float value2 = 0.0f, float scale = 1.0f)
{
  EffectSpawnParam block;
  block.position = {x0, 1.0f, 0.0f};
  block.target = {x1, 1.0f, 0.0f};
  block.scale = scale;
  block.set_value(value);
  block.set_value2(value2);
  return block;
}

int count_sound(const effect_harness& h, const std::string& name)
{
  // The list is kept in a local so that begin and end belong to the same container. The cast is
  // there because probe() is called on a harness passed as const.
  const auto names = const_cast<effect_harness&>(h).probe().sound_names();
  return int(std::count(names.begin(), names.end(), name));
}

// Steps at dt while a T lives; the effect time it lived.
template <class T>
double lived(effect_harness& harness, double dt, double limit = 6.0)
{
  // Time is counted in whole frames, so the result can exceed the real life by up to one dt;
  // callers allow for that in their upper bounds. A T that never ends stops the loop at limit, and
  // the returned time then shows it.
  double t = 0.0;
  harness.step(0.0);
  while (live_of<T>() > 0 && t < limit) {
    harness.step(dt);
    t += dt;
  }
  // Settling here lets callers read the probe's counts straight after the call.
  harness.probe().settle();
  return t;
}

class ProjectileTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    // The models must be in the program's folder before a test spawns a flier that loads them, so
    // they are copied here and not in the tests.
    D3DFixture::SetUp();
    for (const char* name : {"arrow01", "syuriken"})
      write_program_file(std::string("mesh/obj/") + name + ".x",
                         temp_folder::read(std::filesystem::path(DEMO_MESH_DIR) / "obj" / (std::string(name) + ".x")));
  }
  void TearDown() override
  {
    // Effects are cleared before the device objects are released, and both happen before the base
    // fixture comes down.
    clear_all_effects();
    D3DObject::ReleaseAll();
    D3DFixture::TearDown();
  }
};

TEST(FlightPathTest, BothHalvesMeetAtTheMiddlePointWithOneHeading)
{
  // The three paths bend in different planes: the first climbs in y along x, the second runs level
  // and bends in z, the third climbs while it flies along z.
  const efEffect::flight_path paths[] = {
      {{0, 0, 0}, {5, 4, 0}, {10, 0, 0}},
      {{-3, 1, 2}, {0, 1, 0}, {3, 1, -2}},
      {{0, 0, 0}, {0, 6, 6}, {0, 0, 12}},
  };
  for (const efEffect::flight_path& path : paths) {
    const D3DXVECTOR3 m = path.point(0.5f);
    EXPECT_NEAR(m.x, path.middle.x, 1e-5f);
    EXPECT_NEAR(m.y, path.middle.y, 1e-5f);
    // A parameter just under 0.5 and 0.5 itself sample the path on the two sides of the joint, so
    // a jump between the halves would show here, and a bend in the heading check below.
    EXPECT_NEAR(path.point(0.4999999f).y, path.middle.y, 1e-4f);
    const D3DXVECTOR3 before = path.heading(0.4999f), after = path.heading(0.5f);
    EXPECT_GT(D3DXVec3Dot(&before, &after), 0.999f) << "no kink where the halves join";
    const D3DXVECTOR3 end = path.point(1.0f);
    EXPECT_NEAR(end.z, path.end.z, 1e-5f);
  }
}

TEST_F(ProjectileTest, AnArrowRollsTruncSixtyFourTimesTheFlightTimeHalfTurns)
{
  struct roll_case {
    double flight_time;
    bool flipped_after_a_32nd;  // one half-turn each 1/32 of the flight
  };
  // The flight times straddle a truncation: 64 * 0.5 = 32 and 64 * 0.51 = 32.64 both give 32
  // half-turns, 64 * 0.52 = 33.28 gives 33. After a 32nd of the flight the first two have made
  // exactly one half-turn, so _11 is -1. The third has made 33/32 of one, about 185.6 degrees, and
  // its _11 of about -0.995 misses the limit.
  for (const roll_case c : {roll_case{0.5, true}, roll_case{0.51, true}, roll_case{0.52, false}}) {
    effect_harness harness;
    auto* arrow = new efEffect::CProjectile(0, {0, 0, 0}, {0, 5, 0}, {0, 10, 0}, 1.0f, c.flight_time);
    harness.step(0.0);
    harness.step(c.flight_time / 32.0);
    // Flying straight up, the spin turns the model's x axis about +Y.
    EXPECT_EQ(arrow->world._11 < -0.9999f, c.flipped_after_a_32nd) << c.flight_time << " " << arrow->world._11;
  }
}

TEST_F(ProjectileTest, TheShurikenFliesFlatWhateverItsSpin)
{
  effect_harness harness;
  auto* star = new efEffect::CProjectile(efEffect::CProjectile::shuriken, {-6, 1, 0}, {0, 1, 0}, {6, 1, -2}, 1.0f, 0.8);
  harness.step(0.0);
  // Eight steps of 0.09 s reach 0.72 s, so the star is still in its 0.8 s flight at each check.
  for (int i = 0; i < 8; ++i) {
    harness.step(0.09);
    // The second row of the world matrix is the model's own y axis. The absolute value accepts
    // either face up; the zeros in _21 and _23 rule out a tilt.
    EXPECT_NEAR(std::fabs(star->world._22), 1.0f, 1e-3f) << "its own up stays the world's up, step " << i;
    EXPECT_NEAR(star->world._21, 0.0f, 1e-3f);
    EXPECT_NEAR(star->world._23, 0.0f, 1e-3f);
  }
}

TEST_F(ProjectileTest, OnlyTheBurstArrowPlaysItsLaunchSoundsAtTheHundredthSecond)
{
  struct sound_case {
    int id;
    std::vector<std::string> at_launch;
  };
  for (const sound_case& c : {sound_case{73, {"ef044", "ef037"}}, sound_case{19, {}}}) {
    effect_harness harness;
    harness.spawn(c.id, request(-6, 6, 0.6f));
    harness.step(0.0);
    harness.step(0.005);
    EXPECT_TRUE(harness.probe().sound_names().empty()) << c.id;
    // The second 0.005 s puts the time exactly on 0.01 s, so the launch moment counts as reached
    // when a step ends on it. At 0.005 s nothing may have sounded yet.
    harness.step(0.005);
    EXPECT_EQ(harness.probe().sound_names(), c.at_launch) << c.id;
  }
}

TEST_F(ProjectileTest, TheGlowingArrowShedsAtMostOneSetPerUpdate)
{
  effect_harness harness;
  harness.spawn(68, request(-6, 6, 1.0f));
  harness.step(0.0);
  for (int i = 0; i < 3; ++i) {
    // A flier that caught up on its missed steps would shed five sets here. One set is one
    // "ball_02" and two "cross_00", so three frames give 3 and 6.
    harness.step(0.1);  // five 0.02 s steps in one frame
    harness.probe().settle();
    EXPECT_EQ(count_of(harness.probe(), "ball_02"), i + 1);
    EXPECT_EQ(count_of(harness.probe(), "cross_00"), 2 * (i + 1));
  }
}

TEST_F(ProjectileTest, AFlightTimeOfZeroOrLessLandsAtOnceWithoutANaNMatrix)
{
  // NAN is listed on its own because comparisons with it are false, so a plain test for zero or
  // less would let it through to a division by the flight time.
  for (const float flight : {0.0f, -1.0f, NAN}) {
    effect_harness harness;
    harness.spawn(73, request(-6, 6, flight));
    harness.step(0.0);
    harness.probe().settle();
    EXPECT_EQ(live_of<efEffect::CProjectile>(), 0) << flight;
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CExplode"), 1) << flight << ": it bursts at the target";
    auto* resting = new efEffect::CProjectile(0, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 1.0f, flight);
    harness.step(0.0);
    // The fourth row of the matrix is the position and _11 belongs to the rotation, so both parts
    // are checked for an infinity or NaN.
    EXPECT_TRUE(std::isfinite(resting->world._41) && std::isfinite(resting->world._11)) << flight;
    EXPECT_FLOAT_EQ(resting->world._43, 0.0f);
  }
}

TEST_F(ProjectileTest, DrawingAModelTurnsLightingOffAndBack)
{
  effect_harness harness;
  harness.frame();
  auto* arrow = new efEffect::CProjectile(0, {-6, 1, 0}, {0, 2, 0}, {6, 1, 0}, 1.0f, 1.0);
  harness.step(0.0);
  harness.step(0.1);
  ASSERT_TRUE(arrow->model);
  // The recorder is created after the steps so that it covers the Draw call alone. Lighting has to
  // be switched off during the call and must not be among the states that differ once it is over.
  const device_state_recorder recorder;
  arrow->Draw();
  EXPECT_TRUE(recorder.was_set(d3d9_state_call::kind::render, 0, D3DRS_LIGHTING, FALSE));
  for (const d3d9_state_call& left : recorder.left_changed()) EXPECT_NE(left.state, unsigned(D3DRS_LIGHTING));
}

TEST_F(ProjectileTest, ABlueArrowHasNoModelAndNoHeadGlow)
{
  effect_harness harness;
  // The flag before the flight time picks the blue kind. The pointers are read without a single
  // step, so the parts must already be there, or be missing, when the function returns.
  const efEffect::CArrow* blue = efEffect::spawn_energy_arrow_2({-6, 1, 0}, {6, 1, 0}, 1.0f, true, 0.5);
  const efEffect::CArrow* orange = efEffect::spawn_energy_arrow_2({-6, 1, 0}, {6, 1, 0}, 1.0f, false, 0.5);
  EXPECT_FALSE(blue->model);
  EXPECT_EQ(blue->head_glow, nullptr);
  EXPECT_NE(blue->trail, nullptr);
  EXPECT_TRUE(orange->model);
  EXPECT_NE(orange->head_glow, nullptr);
}

TEST_F(ProjectileTest, AnArrowWithoutATrailEndsTwoTenthsAfterItLands)
{
  for (const double dt : {1.0 / 60.0, 0.05}) {
    effect_harness harness;
    new efEffect::CArrow({-6, 1, 0}, {0, 3, 0}, {6, 1, 0}, 1.0f, 0.0f, 0.0f, 0, 0, false, 0.5);
    const double t = lived<efEffect::CArrow>(harness, dt);
    // 0.5 s of flight plus 0.2 s make 0.7 s. The small tolerance takes up the rounding of the
    // summed steps, and one dt above covers the frame in which the end is noticed.
    EXPECT_GE(t, 0.7 - 1e-9) << dt;
    EXPECT_LT(t, 0.7 + dt) << dt;
    EXPECT_EQ(harness.probe().sound_names(), std::vector<std::string>{"ef037"}) << dt << ": silent but for its launch";
  }
}

TEST_F(ProjectileTest, TheHeavyImpactReplacesEveryOtherArrivalBurst)
{
  struct burst_case {
    bool heavy;
    int rotate_hits;
    int hit_sounds;  // "sb023", the plain bursts' own
  };
  for (const burst_case c : {burst_case{false, 1, 1}, burst_case{true, 0, 0}}) {
    effect_harness harness;
    efEffect::CArrow* arrow = efEffect::spawn_thrown_arrow_3({-6, 1, 0}, {6, 1, 0}, 2.0f, 1.0f, c.heavy, 0.3);
    // The leaves are asked for by hand before the first update, so their absence in the heavy case
    // shows that the heavy impact overrides them.
    arrow->maple = 1;
    lived<efEffect::CArrow>(harness, 1.0 / 30.0);
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CRotateHit"), c.rotate_hits) << c.heavy;
    EXPECT_EQ(count_sound(harness, "sb023"), c.hit_sounds) << c.heavy;
    // Both sides are booleans: the plain arrival must make more than 24 of these dots, the heavy
    // one 24 at the most. The heavy case is thus not required to make none.
    EXPECT_EQ(count_of(harness.probe(), "ball_03") > 24, !c.heavy) << c.heavy << ": no spark spray nor maple sparks";
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CSakura"), c.heavy ? 0 : 4) << c.heavy << ": the maple leaves";
  }
}

TEST_F(ProjectileTest, EachIdPutsUpItsFliers)
{
  struct id_case {
    int id;
    std::string class_name;
    int count;
  };
  const id_case cases[] = {
      {68, "efEffect::CProjectile", 1},    {69, "efEffect::CArrow", 1},         {276, "efEffect::CArrow", 1},
      {271, "efEffect::CArrow", 1},        {593, "efEffect::CArrow", 1},        {617, "efEffect::CArrow", 1},
      {604, "efEffect::CShingaryusen", 1}, {72, "efEffect::CDrain", 3},         {155, "efEffect::CDrain", 6},
      {92, "efEffect::CDrain", 3},         {436, "efEffect::CFireSpear", 1},    {438, "efEffect::CFireSpear", 30},
      {440, "efEffect::CFireSpear", 60},   {449, "efEffect::CFireSpear", 1},    {445, "efEffect::CHakutoHold", 6},
      {446, "efEffect::CHakutoSexy", 3},   {447, "efEffect::CHakutoGourai", 7}, {450, "efEffect::CHakutoAttack", 1},
  };
  for (const id_case& c : cases) {
    effect_harness harness;
    harness.spawn(c.id, request(-6, 6, 0.5f));
    // No step is taken, so these counts are what the spawn itself puts into the table, fliers
    // still waiting for their start included.
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), c.class_name), c.count) << c.id;
  }
  effect_harness harness;
  harness.spawn(593, request(-6, 6, 0.5f));
  // The loop checks nothing if no arrow is found; the row for 593 in the table above already
  // requires one.
  for (CEffect* e : effect_table().entries)
    if (auto* arrow = dynamic_cast<efEffect::CArrow*>(e)) EXPECT_EQ(arrow->maple, 1) << "593 bursts into leaves";
}

TEST_F(ProjectileTest, ADrainStartingAtItsTargetArrivesInItsFirstUpdate)
{
  effect_harness harness;
  // Start and target coincide, so the way between them has length zero and gives no direction. The
  // drain must count as arrived instead of flying on.
  new efEffect::CDrain({2, 1, 2}, {2, 1, 2}, 0.3f, 1.0, efEffect::CDrain::kBlue, 0.0);
  harness.step(0.0);
  EXPECT_EQ(live_of<efEffect::CDrain>(), 0);
  ASSERT_EQ(live_of<CEffectBeam>(), 1) << "the trail lives on for its fade";
  for (CEffect* e : effect_table().entries)
    if (auto* beam = dynamic_cast<CEffectBeam*>(e)) {
      EXPECT_EQ(beam->last, 0) << "one point";
      // The size is asserted first because front() on an empty container is undefined.
      ASSERT_EQ(beam->heads.size(), 1u);
      EXPECT_NEAR(beam->heads.front()->lifetime, 0.3, 1e-9) << "the glow fades over the tail time";
    }
}

TEST_F(ProjectileTest, ADrainAddsAtMostOnePointAndOneSparkPerUpdateAndAFastOneMissesNone)
{
  struct drain_case {
    double speed, dt;
    int points_per_update;  // while flying; -1: at most one
  };
  // The path is 40 units long. The long frame of 0.25 s may add one point or none, while at 60
  // frames a second each update in flight must add exactly one, at double speed too.
  for (const drain_case c :
       {drain_case{1.0, 0.25, -1}, drain_case{2.0, 1.0 / 60.0, 1}, drain_case{1.0, 1.0 / 60.0, 1}}) {
    effect_harness harness;
    new efEffect::CDrain({-20, 1, 0}, {20, 1, 0}, 0.3f, c.speed, efEffect::CDrain::kPurple, 0.0);
    harness.step(0.0);
    const CEffectBeam* beam = nullptr;
    for (CEffect* e : effect_table().entries)
      if (auto* b = dynamic_cast<CEffectBeam*>(e)) beam = b;
    ASSERT_NE(beam, nullptr);
    // The zero step may already have left a point, so growth is measured from here on, update by
    // update.
    int points = beam->last;
    int sparks = 0;
    for (int i = 0; i < 12 && live_of<efEffect::CDrain>() > 0; ++i) {
      harness.step(c.dt);
      harness.probe().settle();
      const int now_sparks = count_of(harness.probe(), "ball_02");
      EXPECT_LE(now_sparks - sparks, 1) << c.speed << " " << c.dt;
      sparks = now_sparks;
      // The drain may have arrived in this very step. Its beam is an entry of its own that
      // outlives it for the fade, so it can still be read, but the exact count is asked only while
      // the drain flies.
      if (c.points_per_update < 0)
        EXPECT_LE(beam->last - points, 1);
      else if (live_of<efEffect::CDrain>() > 0)
        EXPECT_EQ(beam->last - points, c.points_per_update) << c.speed << " update " << i;
      points = beam->last;
    }
  }
}

TEST_F(ProjectileTest, Id399DrainsFromTheTargetBackToTheRequesterAfterItsValue)
{
  effect_harness harness;
  EffectSpawnParam block = request(-4, 4, 0.5f);
  harness.spawn(399, block);
  int drains = 0;
  for (CEffect* e : effect_table().entries)
    if (auto* d = dynamic_cast<efEffect::CDrain*>(e)) {
      // The ends are swapped: the request runs from -4 to 4, the drains start at 4 and head for
      // -4.
      EXPECT_FLOAT_EQ(d->head.x, 4.0f);
      EXPECT_FLOAT_EQ(d->target.x, -4.0f);
      EXPECT_FLOAT_EQ(d->size, 0.3f) << "scale 1, whatever the request's";
      // Negative time is a delay: the request's value of 0.5 s, then 0.1 s more for each drain, so
      // -0.5, -0.6 and -0.7. The check relies on the table listing the drains in the order they
      // were launched.
      EXPECT_NEAR(d->time, -(0.5 + 0.1 * drains), 1e-9);
      EXPECT_EQ(d->glow_color, efEffect::CDrain::kPurple.glow);
      ++drains;
    }
  EXPECT_EQ(drains, 3);
}

TEST_F(ProjectileTest, RisingMotesTakeSixTenthsOfTheSquaredAlphaOneEveryHundredthOfASecond)
{
  struct mote_case {
    std::uint32_t argb;
    std::uint32_t alpha;
  };
  // The expected alphas truncate twice: 200 * 200 / 255 gives 156, and 0.6 of that is 93.6, so 93.
  // Full alpha gives 0.6 * 255 = 153. An alpha of 16 squares to 1, and 0.6 of that becomes 0.
  for (const mote_case c : {mote_case{0xC8643296u, 93}, mote_case{0xFF000000u, 153}, mote_case{0x10FFFFFFu, 0}}) {
    effect_harness harness;
    efEffect::spawn_rising_motes({0, 0, 0}, c.argb, 2.0f, 5);
    harness.probe().settle();
    const auto& motes = harness.probe().record().elements;
    ASSERT_EQ(motes.size(), 120u);
    // The first of the 120 motes starts at once and the last 119 hundredths later, hence -1.19.
    EXPECT_NEAR(motes.back().start_time, -1.19, 1e-9);
    ASSERT_NE(vertex_mgr_table[5], nullptr);
    // The motes are found under the index 5 passed to the spawn. The entries can hold null slots,
    // which are skipped.
    for (const CBillboard* b : vertex_mgr_table[5]->entries)
      if (b != nullptr) EXPECT_EQ(b->initial.colour >> 24, c.alpha) << std::hex << c.argb;
  }
}

TEST_F(ProjectileTest, ASpearThrowsItsLaunchBurstsAndLandsInItsVariantsBurst)
{
  struct spear_case {
    double smoke_time;
    float impact;
    int bursts;
    const char* arrival_sound;  // null: none
  };
  // The rows pair smoke with impact. An impact of 0 lands silently; with an impact of 2 a spear
  // without smoke sounds "sb020" and a smoking one "ef704". A negative smoke time means no smoke.
  const spear_case cases[] = {
      {-1.0, 0.0f, 0, nullptr}, {-1.0, 2.0f, 2, "sb020"}, {0.2, 2.0f, 1, "ef704"}, {0.2, 0.0f, 3, nullptr}};
  for (const spear_case& c : cases) {
    effect_harness harness;
    new efEffect::CFireSpear(u"spear_n", {0, 0, 0}, {-4, 5, 0}, {6, 0, 0}, 5.0f, c.impact, c.bursts, 0.3, 0.2, 0.25,
                             c.smoke_time);
    const double t = lived<efEffect::CFireSpear>(harness, 1.0 / 60.0);
    // The three times 0.3, 0.2 and 0.25 s passed to the spear add up to 0.75 s.
    EXPECT_NEAR(t, 0.75, 1.0 / 60.0 + 1e-9);
    EXPECT_EQ(count_of(harness.probe(), "circle_04"), c.bursts) << c.bursts;
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), 5 * c.bursts) << c.bursts;
    EXPECT_EQ(count_sound(harness, "ef044"), c.bursts > 0 ? 1 : 0);
    EXPECT_EQ(count_sound(harness, "ef037"), 1);
    // Both sounds are checked in each case, so the wrong one playing fails as well. The comparison
    // yields 0 or 1, which is the number of plays expected.
    for (const char* sound : {"sb020", "ef704"})
      EXPECT_EQ(count_sound(harness, sound), c.arrival_sound != nullptr && std::string(sound) == c.arrival_sound)
          << sound;
    EXPECT_EQ(count_of(harness.probe(), "smoke_00") > 0, c.smoke_time >= 0.0);
    const auto& entries = effect_table().entries;
    const auto fires = std::count_if(entries.begin(), entries.end(), [](CEffect* e) {
      const auto* fire = dynamic_cast<const efEffect::CFire*>(e);
      // The position filter picks out the fire at the spear's target (6, 0) from others in the
      // table. The exact comparison expects the target to arrive there unchanged.
      return fire != nullptr && fire->fire.position.x == 6.0f && fire->fire.position.y == 0.0f;
    });
    EXPECT_EQ(fires, c.smoke_time >= 0.0 && c.impact > 0.0f ? 1 : 0) << "a smoking spear's fire burns at its target";
  }
}

TEST_F(ProjectileTest, TheSpearFanStartsSmokingTogetherAfterAMomentAndAHalf)
{
  effect_harness harness;
  harness.spawn(439, request(0, 10, 0.0f));
  std::vector<double> moments;
  double t = 0.0;
  harness.step(0.0);
  for (int i = 0; i < 120; ++i) {  // the first spears land after 2.25 s
    const int before = count_sound(harness, "ef063");
    harness.step(1.0 / 60.0);
    t += 1.0 / 60.0;
    // Several spears can start smoking in one frame, so the growth of the sound count is entered
    // that many times with the same moment.
    for (int k = count_sound(harness, "ef063") - before; k > 0; --k) moments.push_back(t);
  }
  // A delayed effect's first update restarts its time at 0, dropping what
  // the frame overshot its delay: the nine delays end up to a frame apart.
  ASSERT_EQ(moments.size(), 9u);
  EXPECT_LE(moments.back() - moments.front(), 2.0 / 60.0 + 1e-9);
  // The start is due at 1.6 s. One frame of slack covers the dropped overshoot, the other the
  // frame in which the sound is noticed.
  EXPECT_GE(moments.front(), 1.6 - 1e-9);
  EXPECT_LE(moments.back(), 1.6 + 2.0 / 60.0 + 1e-9);
}

TEST(TalismanTest, TheFacingRollTurnsTowardsTheLargerDifference)
{
  struct roll_case {
    D3DXVECTOR3 target;
    float roll;
  };
  // The source stands at x = z = 0 and the heights differ without effect. If x differs more, its
  // sign gives plus or minus a quarter turn; if z does, 0 or a half turn. Ties go to x: (-2, 2)
  // gives -kPi / 2, and a target straight below gives kPi / 2.
  const roll_case cases[] = {{{0, 0, 0}, kPi / 2}, {{3, 0, 1}, kPi / 2}, {{-3, 0, 1}, -kPi / 2},
                             {{1, 0, 3}, 0.0f},    {{1, 0, -3}, kPi},    {{-2, 5, 2}, -kPi / 2}};
  for (const roll_case& c : cases)
    EXPECT_FLOAT_EQ(efEffect::facing_roll({0, 7, 0}, c.target), c.roll) << c.target.x << "," << c.target.z;
}

TEST_F(ProjectileTest, ATalismanBurstsOnceOnArrivalHoweverLongTheFrames)
{
  // The flight lasts 0.3 s. The frame times step finely through the landing, stop just short of
  // it, just pass it, and leap far over it.
  for (const double dt : {0.01, 0.29, 0.31, 1.0}) {
    effect_harness harness;
    new efEffect::CHakutoHold({0, 1, 0}, {4, 3, 0}, 0.0f, 0.3, 1.5, 1.0f);
    lived<efEffect::CHakutoHold>(harness, dt);
    EXPECT_EQ(count_of(harness.probe(), "circle_02"), 1) << dt;
    EXPECT_EQ(count_sound(harness, "ef075"), 1) << dt;
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CBatFailItem"), 1) << dt;
  }
}

TEST_F(ProjectileTest, TheStrikingTalismanTrailsItsBoltsOneUpdateBehind)
{
  effect_harness harness;
  new efEffect::CHakutoGourai({0, 1, 0}, {6, 12, 0}, 0.0f, 0.3, 1.7, 1.0f);
  const int expected[] = {0, 0, 6, 6};  // three bolts for each 0.02 s of the step before
  harness.step(0.0);
  EXPECT_EQ(live_of<CLightningVolt>(), expected[0]);
  // This step spans two intervals of 0.02 s, so 2 * 3 = 6 bolts fall due, and they show up in the
  // next update.
  harness.step(0.04);
  EXPECT_EQ(live_of<CLightningVolt>(), expected[1]) << "the first step's bolts wait an update";
  harness.step(0.01);
  EXPECT_EQ(live_of<CLightningVolt>(), expected[2]);
  harness.step(0.01);
  EXPECT_EQ(live_of<CLightningVolt>(), expected[3]) << "(0.04, 0.05] crosses no 0.02 s";
}

TEST_F(ProjectileTest, UnevenFramesNeitherRepeatNorLoseTheTalismansBolts)
{
  // Both reach 0.25 s, then one more update lets the lagging bolts catch up.
  const std::vector<double> even(25, 0.01);
  // Both lists add up to 0.25 s, which holds twelve whole intervals of 0.02 s, so 36 bolts. The
  // extra update ends near 0.26 s, where a thirteenth set falls due, but the lag keeps that one
  // out of the count.
  const std::vector<double> uneven = {0.03, 0.02, 0.05, 0.01, 0.04, 0.02, 0.03, 0.05};
  for (const auto& steps : {even, uneven}) {
    effect_harness harness;
    new efEffect::CHakutoGourai({0, 1, 0}, {6, 12, 0}, 0.0f, 0.3, 1.7, 1.0f);
    harness.step(0.0);
    for (const double dt : steps) harness.step(dt);
    harness.step(0.01);
    EXPECT_EQ(live_of<CLightningVolt>(), 3 * 12) << steps.size() << " frames: a set for each 0.02 s";
  }
}

TEST_F(ProjectileTest, ASpearLaunchedAtItsOwnTargetStillHasAUnitDirection)
{
  effect_harness harness;
  const auto* spear =
      new efEffect::CFireSpear(u"spear_n", {0, 0, 0}, {3, 2, 1}, {3, 2, 1}, 5.0f, 0.0f, 1, 0.1, 0.1, 0.1, -1.0);
  // With start and target equal the difference is a zero vector, which has no direction of its
  // own. A NaN would fail this check too, since comparisons with it are false.
  EXPECT_NEAR(D3DXVec3Length(&spear->direction), 1.0f, 1e-5f);
}

// How long each flier lives and how much it bursts into, at 60, 15 and 2
// frames a second.
TEST_F(ProjectileTest, ArrivalTimeAndBurstCountDoNotDependOnTheFrameRate)
{
  // Each row carries its own live_of instance as a function pointer, so one loop can wait for
  // different classes.
  struct flier {
    int id;
    float value;
    int (*alive)();
    double arrival;  // when the last flier leaves the table
    std::string burst;
    bool element;           // the burst is counted in elements, else in table entries
    double lifetime = 0.0;  // counted elements live this long; 0: any
  };
  // The arrival covers the whole stay in the table, not just the flight: 76 flies for 0.6 s and
  // remains for another 0.2 s. An empty burst name, as for 450, leaves only the time to be
  // checked.
  const flier fliers[] = {
      {73, 0.6f, live_of<efEffect::CProjectile>, 0.6, "efEffect::CExplode", false},
      {76, 0.6f, live_of<efEffect::CArrow>, 0.8, "efEffect::CRotateHit", false},
      {448, 0.0f, live_of<efEffect::CFireSpear>, 0.6, "sb020", false},
      {450, 0.0f, live_of<efEffect::CHakutoAttack>, 0.3, "", false},
      {445, 0.0f, live_of<efEffect::CHakutoHold>, 1.8, "circle_02", true},
      {439, 0.0f, live_of<efEffect::CFireSpear>, 3.05, "smoke_00", true, 0.4},  // the spears' puffs, not the fires'
      {604, 0.0f, live_of<efEffect::CShingaryusen>, 0.36, "wind_00", true},
  };
  for (const flier& f : fliers) {
    // The first frame rate sets the reference, and -1 marks that none is set yet. The test asks
    // for equal counts at the three rates, not for a particular number.
    int bursts = -1;
    for (const double dt : {1.0 / 60.0, 1.0 / 15.0, 0.5}) {
      effect_harness harness;
      harness.spawn(f.id, request(-6, 6, f.value));
      double t = 0.0;
      harness.step(0.0);
      while (f.alive() > 0 && t < 10.0) {
        harness.step(dt);
        t += dt;
      }
      harness.probe().settle();
      EXPECT_GE(t, f.arrival - 1e-6) << f.id << " at " << dt;
      // Two frames of slack are needed: one because t moves in whole frames, one because a delayed
      // flier drops what the frame overshot its delay.
      EXPECT_LT(t, f.arrival + 2.0 * dt) << f.id << " at " << dt;
      const auto& elements = harness.probe().record().elements;
      // A burst name can be a texture, a class or a sound. For the last two both counts are added,
      // as a name of one kind finds nothing in the other. Where a lifetime is given it must match
      // exactly, which separates the spears' puffs from other elements with the same texture.
      const int n =
          f.burst.empty() ? 0
          : f.lifetime > 0.0
              ? int(std::count_if(elements.begin(), elements.end(),
                                  [&](const auto& e) { return e.texture == f.burst && e.lifetime == f.lifetime; }))
          : f.element ? count_of(harness.probe(), f.burst)
                      : entries_of(harness.probe(), f.burst) + count_sound(harness, f.burst);
      if (bursts < 0) bursts = n;
      EXPECT_EQ(n, bursts) << f.id << " at " << dt;
    }
  }
}

}  // namespace
