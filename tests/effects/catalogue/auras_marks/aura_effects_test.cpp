// The lasting effects on a unit: gathering rays, status marks, magic squares
// and skill auras, aura spark rings, chant and combo auras, the burst circle,
// the element row and the resonance: what each makes, when, and when it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/billboard.h"
#include "effects/catalogue/auras_marks/aura_sparks.h"
#include "effects/catalogue/auras_marks/magic_circles.h"
#include "effects/catalogue/auras_marks/chant_auras.h"
#include "effects/catalogue/auras_marks/element_rows.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/auras_marks/magic_squares.h"
#include "effects/catalogue/screen_model/rising_hit.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/auras_marks/status_marks.h"
#include "effects/effect_model.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectModel;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::alive;
using effect_kit::effect_harness;
using tobiro::effects::EffectSpawnParam;

// Creates aura and mark effects, steps them through the harness, and checks what they made and
// when they ended. Live effects are found by casting the entries of the effect table, billboards
// by reading the manager of their kind, and everything made so far by counting textures in the
// probe's record. Many tests start with a step of zero and then advance by chosen amounts, so that
// emissions and endings fall on known times. A new harness for each case keeps the counts apart.
template <class T>
std::vector<T*> live()
{
  std::vector<T*> out;
  for (CEffect* e : effect_table().entries)
    if (auto* found = dynamic_cast<T*>(e)) out.push_back(found);
  return out;
}

// The count covers the whole record, including what has already ended, so a test that wants one
// step's share must take a difference.
int made(effect_harness& harness, const std::string& texture)
{
  int n = 0;
  for (const auto& e : harness.probe().record().elements) n += e.texture == texture;
  return n;
}

TEST(GatheringRaysTest, APeriodOfZeroEmitsNothingAndEndsAtItsDuration)
{
  effect_harness harness;
  // The duration is 0.15 and the period 0. The effect is alive at 0.1 and gone at 0.2, and the
  // zero period makes no rays instead of an endless run of them.
  auto* rays = new efEffect::CConcentrate({0, 0, 0}, 0x78FFFFFFu, 5, 0.15, 0.0, 40.0f, 0.2f);
  harness.step(0.0);
  harness.step(0.1);
  EXPECT_TRUE(alive(rays));
  harness.step(0.1);
  EXPECT_FALSE(alive(rays));
  EXPECT_EQ(harness.live_billboards(), 0);
}

TEST(StatusMarkTest, ASmokeColumnRisesOnlyOverALift)
{
  const struct {
    // Only a lift above zero gives a column; zero and negative lifts leave just the mark.
    float lift;
    std::size_t smokes;
  } cases[] = {{0.0f, 0}, {-1.0f, 0}, {2.0f, 1}};
  for (const auto& c : cases) {
    effect_harness harness;
    efEffect::spawn_status_mark({0, 0, 0}, 0xA032C832u, c.lift, 6.0f, 0x7832C832u, 5);
    ASSERT_EQ(live<efEffect::CSmoke>().size(), c.smokes) << c.lift;
    EXPECT_EQ(live<efEffect::CBatStatus>().size(), 1u);
    // A positive starting time means the column begins as if 0.2 s had already passed, the
    // opposite of a negative time, which delays.
    if (c.smokes == 1) EXPECT_DOUBLE_EQ(live<efEffect::CSmoke>()[0]->time, 0.2) << "the column starts 0.2 s in";
  }
}

TEST(StatusMarkTest, CloudFallsFirstThenEveryEmissionOfTheFrameThatPasses07IsABubble)
{
  effect_harness harness;
  auto* mark = new efEffect::CBatStatus({0, 0, 0}, 0xA032C832u, 0x7832C832u, 5);
  harness.step(0.0);
  harness.step(0.2);
  EXPECT_EQ(made(harness, "bubble_00"), 0);
  EXPECT_EQ(made(harness, "smoke_00"), 3 * 5) << "five falling clusters of three puffs";
  // This brings the mark to 0.68, just short of 0.7, so the next step crosses the change. What an
  // emission becomes depends on where its step ends, so even one due before 0.7 is a bubble.
  harness.step(0.48);
  const int smoke_before = made(harness, "smoke_00");
  harness.step(0.12);  // from 0.68 to 0.80: three emissions, all bubbles
  EXPECT_EQ(made(harness, "smoke_00"), smoke_before);
  EXPECT_EQ(made(harness, "bubble_00"), 3);
  harness.step(0.5);
  EXPECT_FALSE(alive(mark)) << "it ends at 1.2 s";
}

TEST(MagicSquareTest, CirclesComeEveryTenthOfASecondAndAnAlphaKeepsTheSquareRunning)
{
  const struct {
    int alpha;
    bool alive_after_duration;
  } cases[] = {{255, true}, {1, true}, {0, false}};
  for (const auto& c : cases) {
    effect_harness harness;
    auto* square = new efEffect::CMagicSquare({0, 0, 0}, 0x506464C8u, 1.0f, 1.0, 4.0f);
    square->SetAlpha(c.alpha);
    harness.step(0.0);
    for (int i = 0; i < 15; ++i) harness.step(0.1);
    EXPECT_EQ(alive(square), c.alive_after_duration) << c.alpha;
    // With any alpha left, 15 steps make 15 circles, past the duration of 1.0. With alpha 0 the
    // square stops at its duration, with nine made and none for the step that ends it.
    EXPECT_EQ(made(harness, "s_ring0"), c.alive_after_duration ? 15 : 9) << c.alpha;
    if (c.alive_after_duration) {
      square->SetAlpha(0);
      harness.step(0.1);
      EXPECT_FALSE(alive(square)) << "0 after the duration ends it at the next update";
    }
  }
}

// Gives the ring test a device; the test after it stops its aura before a ring is made.
class SkillAuraDeviceTest : public D3DFixture {};

TEST_F(SkillAuraDeviceTest, AtSpeedTwoItsFourRingsComeBy02SecondsAndItEndsWithTheFourth)
{
  effect_harness harness;
  auto* skill = new efEffect::CSkill({0, 0, 0}, 0x6464C8u, 3.0f, 12.0f, 2.0);
  harness.step(0.0);
  std::vector<int> rings;
  for (int i = 0; i < 4; ++i) {
    // At speed 2 each step of 0.05 s brings one ring.
    harness.step(0.05);
    rings.push_back(made(harness, "circle_18"));
  }
  EXPECT_EQ(rings, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(alive(skill));
  // The cylinders are effects of their own and outlive the aura that made them.
  EXPECT_EQ(live<CEffectModel>().size(), 4u) << "one collapsing cylinder per ring";
}

TEST(SkillAuraTest, AnAlphaOfZeroStopsItAtItsNextUpdate)
{
  effect_harness harness;
  auto* skill = new efEffect::CSkill({0, 0, 0}, 0x6464C8u, 3.0f, 12.0f, 1.0);
  harness.step(0.0);
  harness.step(0.05);
  // Setting the alpha does not end the aura by itself; the next step does. At speed 1 the first
  // 0.05 s brings no ring yet, so the count stays at 0.
  skill->SetAlpha(0);
  harness.step(0.05);
  EXPECT_FALSE(alive(skill));
  EXPECT_EQ(made(harness, "circle_18"), 0);
}

TEST(AuraSparkTest, PulseColourIndicesOutsideTheTableAreRefusedAndTheSpawnerHoldsItsIndexInside)
{
  effect_harness harness;
  // Valid indices run from 0 to 7. A refused call returns null before it makes a single spark.
  for (const int index : {-1, 8, 1000})
    EXPECT_EQ(efEffect::spawn_pulse_aura_sparks({0, 0, 0}, 2.0f, 1.0f, index), nullptr);
  EXPECT_EQ(harness.live_billboards(), 0);

  EffectSpawnParam block;
  block.scale = 2.0f;
  block.set_value(1.0f);
  // The spawner receives the index as a float and holds it within the table, where the direct call
  // above refuses it.
  block.set_value2(9.0f);
  harness.spawn(574, block);
  EXPECT_EQ(made(harness, "ball_02"), 10) << "index 9 taken as 7";
}

TEST(AuraSparkTest, EachRingPutsItsSparksOnTenPointsInItsColoursAndKinds)
{
  const struct {
    const char* name;
    CBillboard* (*spawn)(const D3DXVECTOR3&, float, float);
    int sparks;
    float height;
  } rings[] = {{"red", efEffect::spawn_red_aura_sparks, 10, 0.0f},
               {"smoke", efEffect::spawn_smoke_aura_sparks, 20, 0.6f},
               {"blue smoke", efEffect::spawn_blue_smoke_aura_sparks, 20, 0.6f}};
  for (const auto& r : rings) {
    effect_harness harness;
    // The call returns the last spark of its ring, which stands for the whole ring in the checks
    // below.
    CBillboard* last = r.spawn({0, 1, 0}, 3.0f, 1.0f);
    ASSERT_NE(last, nullptr) << r.name;
    EXPECT_EQ(made(harness, "ball_02"), r.sparks) << r.name;
    EXPECT_FLOAT_EQ(last->initial.position.y, 1.0f + r.height) << r.name;
    // The ring is centred on x = z = 0, so the length of the ground position is its radius.
    EXPECT_NEAR(std::hypot(last->initial.position.x, last->initial.position.z), 3.0f, 1e-4f) << r.name;
  }
  const struct {
    // Read as a colour index when pulse is set and as an element number otherwise. An odd element
    // such as -3 is not refused like a bad index but gets the same pale colour as 9.
    int element_or_index;
    bool pulse;
    uint32_t argb;
    int kind;
  } colours[] = {{0, true, 0x00000000u, 5},  {5, true, 0x64000000u, 2},  {12, false, 0x3c000000u, 2},
                 {7, false, 0x503232c8u, 5}, {9, false, 0x32ffffffu, 5}, {-3, false, 0x32ffffffu, 5}};
  for (const auto& c : colours) {
    effect_harness harness;
    CBillboard* last = c.pulse ? efEffect::spawn_pulse_aura_sparks({0, 0, 0}, 2.0f, 1.0f, c.element_or_index)
                               : efEffect::spawn_element_aura_sparks({0, 0, 0}, 2.0f, 1.0f, c.element_or_index);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->initial.colour, c.argb) << c.element_or_index;
    EXPECT_EQ(last->kind, c.kind) << c.element_or_index;
  }
}

TEST(ComboAuraTest, ALongFrameMakesSeveralPulsesButNeverMoreThanFour)
{
  // At 0.02 the pulses come in separate frames, while at 1.0 one frame spans several. The totals
  // must agree, so pulses follow from elapsed time and not from the number of updates.
  for (const double step : {0.02, 0.25, 1.0}) {
    effect_harness harness;
    auto* combo = new efEffect::CCombo({0, 0, 0}, 0x64C85050u, 0x78C83232u, false, 5, 2.0f);
    harness.step(0.0);
    for (int i = 0; i < 60 && alive(combo); ++i) harness.step(step);
    EXPECT_FALSE(alive(combo)) << step;
    // Ring pulses and ground rings share one texture, so they can only be counted together.
    EXPECT_EQ(made(harness, "circle_18"), 4 + 3) << step << ": four ring pulses and three wide ground rings";
    EXPECT_EQ(made(harness, "circle_02"), 1) << step;
  }
}

TEST(ChantAuraTest, ItSpreadsRingsOnlyInsideItsWindowAndAlwaysDrawsRays)
{
  const struct {
    double lifetime;
    bool pulsing;
    // A lifetime of 0.4 is too short for any ring, and with pulsing off 1.2 s gives none either.
    int rings;
  } cases[] = {{0.4, true, 0}, {1.2, true, 4}, {1.2, false, 0}};
  for (const auto& c : cases) {
    effect_harness harness;
    auto* aria = new efEffect::CAria({0, 0, 0}, 0xFF6446u, 0xC83232u, 0xC86432u, c.lifetime, 4.0f);
    aria->SetActive(c.pulsing ? 1 : 0, 0);
    harness.step(0.0);
    // 80 steps of 0.02 cover 1.6 s, enough for the longest lifetime here, and keep the loop finite
    // if the aura never ends.
    for (int i = 0; i < 80 && alive(aria); ++i) harness.step(0.02);
    EXPECT_FALSE(alive(aria));
    EXPECT_EQ(made(harness, "circle_17"), c.rings) << c.lifetime << " " << c.pulsing;
    EXPECT_GT(made(harness, "spark_ball"), 0);
    EXPECT_EQ(made(harness, "spark_ball") % 3, 0) << "one long and two short rays at a time";
  }
}

TEST(ChantAuraTest, TheSpawnerTakesTheTypeAndLifetimeFromTheRequest)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.position = {1, 0, 2};
  block.scale = 4.0f;
  // The type is cut to a whole number: 2.9 means type 2, not 3.
  block.set_value(2.9f);
  auto* aria = dynamic_cast<efEffect::CAria*>(harness.spawn(129, block));
  ASSERT_NE(aria, nullptr);
  EXPECT_EQ(aria->colour_a, 0x6464C8u) << "type 2";
  EXPECT_DOUBLE_EQ(aria->lifetime, 1.2) << "no lifetime given";
  EXPECT_FLOAT_EQ(aria->radius, 3.0f);
  EXPECT_FLOAT_EQ(aria->position.z, 1.0f) << "set back by 1";
}

TEST(BurstCircleTest, ItMakesFiftyFiveLineBurstsAndAHundredAndTwoOnTheRim)
{
  // At scale 0 every burst must collapse onto the centre, which then no longer tells the starts of
  // the lines from the rest; the count of 5 is therefore checked only at scale 1.
  for (const float scale : {1.0f, 0.0f}) {
    effect_harness harness;
    efEffect::spawn_burst_circle({2, 0, 3}, scale);
    const std::vector<efEffect::CUpper*> bursts = live<efEffect::CUpper>();
    ASSERT_EQ(bursts.size(), std::size_t(efEffect::kBurstCircleLineBursts + efEffect::kBurstCircleRimBursts));
    int at_centre_now = 0;
    for (const efEffect::CUpper* b : bursts) {
      const bool centre = b->position.x == 2.0f && b->position.z == 3.0f;
      // A time of 0 means no delay, so this counts only the bursts that start at once.
      at_centre_now += centre && b->time == 0.0;
      if (scale == 0.0f) EXPECT_TRUE(centre);
    }
    if (scale == 1.0f) EXPECT_EQ(at_centre_now, 5) << "the lines start at the centre without delay";
    EXPECT_EQ(made(harness, "magic_00"), 1);
  }
}

TEST(TwinMagicCirclesTest, EachDarkCopyTurnsWithItsCircleAndBothAreDoneByThreeFifthsOfTheirLife)
{
  effect_harness harness;
  efEffect::spawn_twin_magic_circles({0, 0, 0}, 2.0f);
  std::vector<CBillboard*> circles;
  for (const int kind : {5, 6})
    if (CVertexMgr* manager = vertex_mgr_table[kind])
      for (CBillboard* b : manager->entries)
        if (b != nullptr && b->lifetime == 2.0) circles.push_back(b);
  ASSERT_EQ(circles.size(), 4u);
  harness.step(0.0);
  // Three fifths of 2.0 is 1.2, so at 1.3 both the growth and the turning have finished.
  harness.step(1.3);
  for (const CBillboard* c : circles) {
    EXPECT_FLOAT_EQ(c->current.width, 4.0f);
    EXPECT_NEAR(std::fabs(c->current.roll), 2.0f * 6.2831855f, 1e-4f) << "two turns";
  }
  for (const CBillboard* dark : circles) {
    if (dark->kind != 6) continue;
    int partners = 0;
    // Exact equality is intended: a dark copy must carry the very same roll as its circle. One
    // match and not two shows that the circles' rolls differ, although their sizes agreed above.
    for (const CBillboard* c : circles) partners += c->kind == 5 && c->current.roll == dark->current.roll;
    EXPECT_EQ(partners, 1);
  }
  EXPECT_EQ(made(harness, "magic_01"), 3) << "two circles and the late flash";
}

// The recording function has no argument for a context, so it writes to these two lists. They must
// be cleared before each row or the strikes of earlier cases would add up.
std::vector<D3DXVECTOR3> strikes;
std::vector<float> strike_sizes;
void record_strike(const D3DXVECTOR3& p, float size, double)
{
  strikes.push_back(p);
  strike_sizes.push_back(size);
}

TEST(ElementRowTest, TheRowWidensWithTheLevelAndIsSpacedByAtLeastFour)
{
  const struct {
    float size;
    int level;
    std::vector<float> xs;
  } cases[] = {{2.0f, 1, {0}}, {2.0f, 2, {0, 4, -4, 8, -8}}, {10.0f, 3, {0, 10, -10, 20, -20, 30, -30}}};
  // The spacing is the larger of the size and 4, so size 2 gives steps of 4 and size 10 steps of
  // 10. The comparison also fixes the order: centre first, then each pair from the inside out,
  // right before left.
  for (const auto& c : cases) {
    strikes.clear();
    strike_sizes.clear();
    efEffect::spawn_strike_row({0, 0, 0}, c.size, c.level, record_strike);
    std::vector<float> xs;
    for (const D3DXVECTOR3& p : strikes) xs.push_back(p.x);
    EXPECT_EQ(xs, c.xs) << c.size << " " << c.level;
  }
  // The list still holds the last case, 0.7 * 10 = 7, so the case of size 10 has to stay last.
  EXPECT_FLOAT_EQ(strike_sizes.back(), 7.0f) << "the outermost pair at 0.7 of the size";
}

TEST(ElementRowTest, ElementFiveAndUnknownElementsMakeNothingNotEvenSounds)
{
  for (const int element : {5, 0, 8}) {
    effect_harness harness;
    efEffect::spawn_element_row({0, 0, 0}, element, 6.0f, 3);
    harness.probe().settle();
    EXPECT_EQ(harness.live_effects(), 0) << element;
    EXPECT_EQ(harness.live_billboards(), 0) << element;
    EXPECT_TRUE(harness.probe().record().sounds.empty()) << element;
  }
  effect_harness harness;
  // Element 6 does make a row, which shows that the silence above comes from the element and not
  // from the call.
  efEffect::spawn_element_row({0, 0, 0}, 6, 6.0f, 1);
  harness.probe().settle();
  EXPECT_EQ(harness.probe().sound_names(), (std::vector<std::string>{"ef060", "ef061"}))
      << "level 1 plays only the strike's own sounds";
}

TEST(ResonanceTest, ItPulsesSevenTimesEvenWhenAStepSpansSeveralPulses)
{
  // A step of 0.2 passes several pulses at once, and each of them must still be made.
  for (const double step : {1.0 / 60.0, 0.2}) {
    effect_harness harness;
    auto* resonance = new efEffect::CResonance({0, 0, 0}, 2.0f);
    harness.step(0.0);
    for (int i = 0; i < 100 && alive(resonance); ++i) harness.step(step);
    EXPECT_FALSE(alive(resonance));
    EXPECT_EQ(made(harness, "circle_18"), efEffect::CResonance::kPulses) << step;
  }
}

TEST(RingBlinkTest, ThreeRingsAndThreeDiscsFollowEachOther)
{
  effect_harness harness;
  efEffect::spawn_ring_blink({0, 0, 0}, 2.0f);
  harness.probe().settle();
  std::vector<double> rings, discs;
  for (const auto& e : harness.probe().record().elements)
    (e.texture == "circle_02" ? rings : discs).push_back(e.start_time);
  ASSERT_EQ(rings.size(), 3u);
  ASSERT_EQ(discs.size(), 3u);
  // Start times are negative delays: the third ring waits 0.0867 s and the first disc 0.104 s, so
  // the discs begin after the last ring.
  EXPECT_NEAR(rings[2], -2 * 0.043333333, 1e-9);
  EXPECT_NEAR(discs[0], -0.104, 1e-9);
}

}  // namespace
