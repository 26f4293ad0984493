// The laser's muzzle pulses, the last curse's events on its doubled clock,
// the summon's jump and delayed rings, and the musical note's atlas cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/catalogue/auras_marks/chant_auras.h"
#include "effects/catalogue/healing_nature/last_curse.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::effect_table;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;

// The models need a device to build their meshes.
class CurseModelsTest : public D3DFixture {};

TEST_F(CurseModelsTest, TheLaserPulsesAtItsMuzzleUntilNineTenthsOfItsLifeAndAZeroLifeEndsAtOnce)
{
  // The zero lifetime checks that the laser goes at its first update, before any pulse, although
  // its one beam is still recorded.
  for (const double lifetime : {0.0, 2.0}) {
    effect_harness harness;
    new efEffect::CLaser({0, 1, 0}, 0.0f, 200.0f, 2.0f, lifetime);
    harness.step(0.0);
    EXPECT_EQ(live_of<efEffect::CLaser>(), lifetime > 0.0 ? 1 : 0);
    // The run covers the pulses and the beam as well as the laser, hence the wide tolerance on the
    // time it took.
    const double took = harness.run_until_idle(1.0 / 60.0, 3.0);
    if (lifetime > 0.0) EXPECT_NEAR(took, lifetime, 0.5);
    EXPECT_EQ(count_of(harness.probe(), "beam_02"), 1);
    const int pulses = count_of(harness.probe(), "circle_02");
    // Nine tenths of 2 s is 1.8 s, and 1.8 / 0.05 = 36. One either way is allowed because the last
    // boundary falls right at the limit.
    EXPECT_NEAR(pulses, lifetime > 0.0 ? 36 : 0, 1) << "one a 0.05 s up to 1.8 s";
    // Each pulse brings one model along with its "circle_02" billboard.
    EXPECT_EQ(entries_of(harness.probe(), "CEffectModel"), pulses);
  }
}

TEST_F(CurseModelsTest, EachEventOfTheLastCurseHappensOnceOnItsDoubledClockWhateverTheFrameRate)
{
  // The steps run from 1/60 to 1/15 s, so events that fall in one frame at the coarse rate must
  // still all happen, in the same order.
  for (const double dt : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 15.0}) {
    effect_harness harness;
    auto* curse = new efEffect::CLastCurse({0, 0, 0}, 10.0f);
    harness.step(0.0);
    double t = 0.0;
    bool pillars = false;
    while (live_of<efEffect::CLastCurse>() > 0 && t < 5.0) {
      harness.step(dt);
      t += dt;
      // The stage is read only while the curse is still in the table, since the pointer is no good
      // after its end. The flag stays set once the stage was seen.
      if (live_of<efEffect::CLastCurse>() > 0) pillars = pillars || curse->stage == 1;
    }
    // 3.25 s of real time is 6.5 s on the doubled clock. The end shows at a step boundary, so the
    // tolerance is one step.
    EXPECT_NEAR(t, 3.25, dt + 1e-9) << dt;
    EXPECT_TRUE(pillars);
    EXPECT_EQ(harness.probe().sound_names(),
              (std::vector<std::string>{"ef104", "ef104", "ef082", "ef082", "ef082", "ef929", "ef078", "ef079"}))
        << dt;
    EXPECT_EQ(entries_of(harness.probe(), "CEffectModel"), 3) << "three imploding rings";
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CExplode"), 1);
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CScreenFade"), 1);
    EXPECT_EQ(count_of(harness.probe(), "ball_03"), 2 + 2) << "the gathering glows and the burst's";
    EXPECT_EQ(count_of(harness.probe(), "ring00"), 1);
  }
}

TEST(ShikigamiTest, TheSpiritJumpsToThreeTimesItsHeightAndTheRingsWaitForItToSettle)
{
  EXPECT_FLOAT_EQ(efEffect::ease_jump_settle(0.0), 0.0f);
  // The curve overshoots to 3 at 0.3, is back at 1 by 0.6 and stays there to the end.
  EXPECT_FLOAT_EQ(efEffect::ease_jump_settle(0.3), 3.0f);
  EXPECT_FLOAT_EQ(efEffect::ease_jump_settle(0.6), 1.0f);
  EXPECT_FLOAT_EQ(efEffect::ease_jump_settle(1.0), 1.0f);
  effect_harness harness;
  tobiro::effects::EffectSpawnParam block;
  block.scale = 2.0f;
  harness.spawn(720, block);
  EXPECT_EQ(count_of(harness.probe(), "shikigami"), 1);
  EXPECT_EQ(live_of<efEffect::CCombo>(), 2);
  // A negative clock is a delay: both rings start 0.7 s after the spawn, and the delay of their
  // sounds matches.
  for (const CEffect* e : effect_table().entries)
    if (dynamic_cast<const efEffect::CCombo*>(e) != nullptr) EXPECT_DOUBLE_EQ(e->time, -0.7);
  for (const auto& s : harness.probe().record().sounds)
    if (s.name == "ef082" || s.name == "ef109") EXPECT_DOUBLE_EQ(s.delay, 0.7) << s.name;
}

TEST(MusicNoteTest, TheNoteIndexPicksItsCellOfTheAtlasRowByRow)
{
  // The atlas is 4 by 4 with cells of 0.25. Note 5 is column 5 % 4 = 1 in row 5 / 4 = 1, so left
  // and top are both 0.25; 99 is held to the last cell, 15.
  const struct {
    float value;  // the request's note
    float left, top;
  } cases[] = {{0.0f, 0.0f, 0.0f}, {5.0f, 0.25f, 0.25f}, {15.0f, 0.75f, 0.75f}, {99.0f, 0.75f, 0.75f}};
  for (const auto& c : cases) {
    effect_harness harness;
    tobiro::effects::EffectSpawnParam block;
    block.set_value(c.value);
    harness.spawn(618, block);
    ASSERT_EQ(count_of(harness.probe(), "musical01"), 1);
    const CBillboard* note = nullptr;
    // The loop keeps the last live billboard, which is the note because the count above was one.
    for (const CBillboard* b : vertex_mgr_table[2]->entries)
      if (b != nullptr) note = b;
    ASSERT_NE(note, nullptr);
    EXPECT_FLOAT_EQ(note->initial.uv.left, c.left) << c.value;
    EXPECT_FLOAT_EQ(note->initial.uv.top, c.top) << c.value;
    EXPECT_FLOAT_EQ(note->initial.uv.right, c.left + 0.25f) << c.value;
    EXPECT_FLOAT_EQ(note->initial.uv.bottom, c.top + 0.25f) << c.value;
  }
}

}  // namespace
