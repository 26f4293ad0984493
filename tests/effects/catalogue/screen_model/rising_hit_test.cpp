// The rising hit: its cone and streak timing, the end at the 60th streak,
// the rainbow colours, and what the spawner's ids and routines make of it.
#include <gtest/gtest.h>

#include <vector>

#include "effects/billboard_fixture.h"
#include "effects/catalogue/screen_model/rising_hit.h"
#include "effects/effect_model.h"
#include "effects/effect_spawner.h"
#include "effects/catalogue/game_catalogue.h"
#include "effects/sound_repeat_guard.h"
#include "effects/world_quad.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectModel;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CPrimitive;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::sound_repeat_guard;
using tobiro::effects::update_all_effects;
using tobiro::effects::vertex_mgr_table;

namespace {

using efEffect::CUpper;

// Bursts go into the global effect table, update_all_effects moves the clock, and the outcome is
// read back from two places: effect_table through live() for bursts and cones, vertex_mgr_table
// through streaks() for billboards. Tests of timing begin with an update of 0.0, which makes
// nothing, so that the counts belong to the steps after it. The rainbow cursor and the sound guard
// outlive the effects, so SetUp resets both, while clear_all_effects inside a test leaves the
// cursor where it was.
class RisingHitTest : public BillboardTest {
 protected:
  void SetUp() override
  {
    BillboardTest::SetUp();
    efEffect::reset_upper_rainbow();
    sound_repeat_guard().clear();
  }
  template <class T>
  static std::vector<T*> live()
  {
    std::vector<T*> out;
    for (CEffect* e : effect_table().entries)
      if (auto* found = dynamic_cast<T*>(e)) out.push_back(found);
    return out;
  }
  // The kind indexes vertex_mgr_table unchecked, so callers must keep it within the table. A null
  // manager gives an empty list, and null entries are skipped.
  static std::vector<CBillboard*> streaks(int kind = 5)
  {
    std::vector<CBillboard*> out;
    if (CVertexMgr* mgr = vertex_mgr_table[kind])
      for (CBillboard* b : mgr->entries)
        if (b) out.push_back(b);
    return out;
  }
  void spawn(int id, uint32_t extra1 = 0, int variant = 0)
  {
    tobiro::effects::EffectSpawnParam block;
    block.id = id;
    block.position = {1, 0, 2};
    block.scale = 2.0f;
    block.extra1 = extra1;
    block.variant = variant;
    // An aura handed back outside the table is its receiver's to keep;
    // these tests do not keep it.
    CEffect* made = tobiro::effects::effect_spawn(block, catalogue);
    if (made != nullptr && !made->registered()) delete made;
  }
  tobiro::effects::game_catalogue catalogue;
};

TEST_F(RisingHitTest, ConesComeEvery005AndStreaksEvery0005SecondsFromTheFirstStep)
{
  new CUpper({0, 0, 0}, 1.0f, 0xc8c85032u, 1.0f, false, 5);
  update_all_effects(0.0);
  EXPECT_TRUE(live<CEffectModel>().empty());
  EXPECT_TRUE(streaks().empty()) << "the first update, with dt 0, makes nothing";
  // 0.05 s holds one cone interval of 0.05 and ten streak intervals of 0.005. The next 0.04 brings
  // the clock to 0.09: eight more streaks, 18 in all, while the second cone is not due until 0.10.
  update_all_effects(0.05);
  EXPECT_EQ(live<CEffectModel>().size(), 1u);
  EXPECT_EQ(streaks().size(), 10u);
  update_all_effects(0.04);
  EXPECT_EQ(live<CEffectModel>().size(), 1u);
  EXPECT_EQ(streaks().size(), 18u);
}

TEST_F(RisingHitTest, ItEndsAtItsSixtiethStreakEvenInOneLongStepAndARefusedStreakCounts)
{
  // Sixty streaks at 0.005 s take 0.3 s, so the 2 s step runs far past the end and the burst has
  // to stop on its count within one update. With kind 16 no streak can be stored, yet the burst
  // must still end: it counts attempts, not billboards.
  const struct {
    int kind;
    size_t streaks_made;
  } cases[] = {{5, 60}, {2, 60}, {16, 0}};  // kind 16 has no billboard manager
  for (const auto& c : cases) {
    clear_all_effects();
    new CUpper({0, 0, 0}, 1.0f, 0xc8ffffffu, 1.0f, false, c.kind);
    update_all_effects(0.0);
    update_all_effects(2.0);
    EXPECT_TRUE(live<CUpper>().empty()) << c.kind;
    EXPECT_EQ(live<CEffectModel>().size(), 5u) << "cones come only within the burst's 0.3 s";
    EXPECT_EQ(c.kind < 16 ? streaks(c.kind).size() : 0u, c.streaks_made) << c.kind;
  }
}

TEST_F(RisingHitTest, ConesFlattenWhileTheyWidenAndStreaksFlyOutAndUp)
{
  new CUpper({0, 0, 0}, 2.0f, 0xc8c85032u, 0.0f, false, 5);
  update_all_effects(0.0);
  update_all_effects(0.05);
  // The reference is to the effect in the table, not into the temporary vector, so it outlives
  // this statement. at(0) throws when no cone was made, which fails the test instead of reading
  // past an empty vector.
  const CEffectModel& cone = *live<CEffectModel>().at(0);
  EXPECT_FLOAT_EQ(cone.start.scale.y, 8.0f) << "a height scale of 0 stands for 1";
  EXPECT_FLOAT_EQ(cone.scale_track.p1[0], 2.0f);
  EXPECT_FLOAT_EQ(cone.scale_track.p1[1], 0.0f);
  EXPECT_EQ(cone.start.colour >> 24, 0u) << "clear at the top ring";
  // 0xc8 is 200 and four fifths of it is 160, or 0xa0; the colour bytes stay as given.
  EXPECT_EQ(cone.start.colour2, 0xa0c85032u) << "four fifths of the alpha at the bottom";
  for (const CBillboard* b : streaks()) {
    // static_cast does no check, so this holds only while the burst puts nothing but CPrimitive
    // quads into this manager.
    const auto& quad = static_cast<const CPrimitive&>(*b);
    EXPECT_TRUE(quad.orient && quad.face_camera);
    EXPECT_GT(b->position.p1[1], 0.0f);
    EXPECT_GT(quad.axis.y, 0.0f);
    const float out2 = b->position.p1[0] * b->position.p1[0] + b->position.p1[2] * b->position.p1[2];
    const float from2 = b->initial.position.x * b->initial.position.x + b->initial.position.z * b->initial.position.z;
    EXPECT_GT(out2, from2) << "outward";
  }
}

TEST_F(RisingHitTest, ABlackKind5BurstTakesRainbowColoursOnFromTheLastBurst)
{
  // Seven colours without alpha; the burst's own 0xc8 is put over them. Four streaks in 0.02 s use
  // entries 0 to 3, so the first streak of the next kind 5 burst must take entry 4.
  const uint32_t rainbow[] = {0xc83232, 0xc86432, 0x969632, 0x32c832, 0x5fbeff, 0x3232c8, 0x643296};
  new CUpper({0, 0, 0}, 1.0f, 0xc8000000u, 1.0f, false, 5);
  update_all_effects(0.0);
  update_all_effects(0.02);
  const std::vector<CBillboard*> first = streaks();
  ASSERT_EQ(first.size(), 4u);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i]->initial.colour, 0xc8000000u | rainbow[i]);
  clear_all_effects();
  new CUpper({0, 0, 0}, 1.0f, 0xc8000000u, 1.0f, false, 5);
  new CUpper({0, 0, 0}, 1.0f, 0xc8000000u, 1.0f, false, 2);
  update_all_effects(0.0);
  update_all_effects(0.005);
  ASSERT_EQ(streaks(5).size(), 1u);
  EXPECT_EQ(streaks(5)[0]->initial.colour, 0xc8000000u | rainbow[4]) << "the cursor is shared by every burst";
  ASSERT_EQ(streaks(2).size(), 1u);
  EXPECT_EQ(streaks(2)[0]->initial.colour, 0xc8000000u) << "kind 2 stays black";
}

TEST_F(RisingHitTest, SpawnerIdsMakeTheirBurstsAndIdsThatReadAValueMakeNoneForANonZeroOne)
{
  const struct {
    int id;
    uint32_t extra1;
    size_t bursts;
    uint32_t colour;  // of the last burst
    int kind;
  } cases[] = {
      {41, 0, 1, 0xc8c85032u, 5},  {42, 0, 1, 0xc8c83232u, 5},  {45, 0, 1, 0xc8ffffffu, 5},
      {148, 0, 1, 0xc8ffffffu, 5}, {460, 0, 6, 0xc8c85032u, 2}, {727, 0, 6, 0xc8c83232u, 2},
      {350, 0, 1, 0xc8c83232u, 5}, {354, 0, 1, 0xc83232c8u, 5}, {658, 0, 1, 0xc832c832u, 5},
      {659, 0, 1, 0xc8c83232u, 2}, {350, 1, 0, 0, 0},           {354, 7, 0, 0, 0},
      {372, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    clear_all_effects();
    spawn(c.id, c.extra1);
    const std::vector<CUpper*> made = live<CUpper>();
    // This has to be an assert, since back() below needs a non-empty list. Rows that make no burst
    // leave the loop before their colour and kind are read.
    ASSERT_EQ(made.size(), c.bursts) << c.id << " value " << c.extra1;
    if (made.empty()) continue;
    EXPECT_EQ(made.back()->color, c.colour) << c.id;
    EXPECT_EQ(made.back()->kind, c.kind) << c.id;
    EXPECT_FLOAT_EQ(made.back()->size, 2.0f) << c.id;
  }
}

TEST_F(RisingHitTest, TheTripleBurstsComeInPairs03SecondsApartWithTheirOwnSounds)
{
  spawn(727);
  const std::vector<CUpper*> made = live<CUpper>();
  ASSERT_EQ(made.size(), 6u);
  for (size_t i = 0; i < made.size(); ++i) {
    // Integer division pairs the bursts: i of 0 and 1 give 0, 2 and 3 give -0.3, 4 and 5 give
    // -0.6. The later pairs start with negative time, which is what sets them apart.
    EXPECT_DOUBLE_EQ(made[i]->time, -0.3 * double(i / 2)) << i;
    EXPECT_EQ(made[i]->color, i % 2 == 0 ? 0xc8000000u : 0xc8c83232u) << i;
    EXPECT_FLOAT_EQ(made[i]->height_scale, 0.3f);
  }
  for (const char16_t* name : {u"ef026", u"ef098", u"sb022", u"sb023"})
    EXPECT_TRUE(sound_repeat_guard().contains(name));
  EXPECT_FALSE(sound_repeat_guard().contains(u"ef064")) << "the bursts themselves are silent";
  // Without the clear, names left by spawn 727 would still be in the guard and could satisfy the
  // checks for 41.
  sound_repeat_guard().clear();
  spawn(41);
  for (const char16_t* name : {u"ef064", u"ef109", u"ef802"}) EXPECT_TRUE(sound_repeat_guard().contains(name));
}

}  // namespace
