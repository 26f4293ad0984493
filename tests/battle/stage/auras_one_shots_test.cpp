// What the auras emit and the one-shot effects that play_singly places on
// its targets.
#include <cmath>

#include "battle/stage/aura_bursts.h"
#include "battle/stage/aura_emitters.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/effects_kit.h"
#include "dungeon/grid.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_group2_flag;
using tobiro::effects::effect_table;
using tobiro::effects::vertex_mgr_table;

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

using AurasAndOneShots = effects_kit::EffectStage;

TEST_F(AurasAndOneShots, EachAuraKindEmitsItsBurstInTheGroupOfItsFrontFlag)
{
  stage_aura_emission_t emission;
  const D3DXVECTOR3 at(1.0f, 2.0f, 3.0f);
  // The last argument is the front flag. A back aura draws its effects in group 2 and a front aura
  // outside it, and the emission switches a global flag for the length of the call to bring this
  // about.
  emission.emit(aura_class::smoke, 0, at, 2.0f, 10.0f, 0.5f, false);
  emission.emit(aura_class::smoke2, 0, at, 2.0f, 10.0f, 0.5f, true);
  emission.emit(aura_class::pulse2, 92, at, 2.0f, 10.0f, 0.5f, false);
  emission.emit(aura_class::element, 4, at, 2.0f, 10.0f, 0.5f, false);
  ASSERT_EQ(bursts.bursts.size(), 4u);
  const effects_kit::burst_t& smoke = bursts.bursts[0];
  const effects_kit::burst_t& smoke2 = bursts.bursts[1];
  EXPECT_EQ(smoke.kind, "smoke");
  EXPECT_EQ(smoke.at.z, at.z);
  EXPECT_EQ(smoke.width, 1.0f);
  // Each kind scales the given height by its own factor: smoke gets 10 * 0.7 = 7 and the pulse 10
  // * 1.2 = 12.
  EXPECT_EQ(smoke.height, 10.0f * 0.7f);
  EXPECT_TRUE(smoke.group2) << "a back aura's effects join group 2";
  EXPECT_EQ(smoke2.kind, "smoke");
  EXPECT_EQ(smoke2.at.x, at.x);
  // The second smoke kind uses the same burst as the first, moved from z = 3 to z = 2.
  EXPECT_EQ(smoke2.at.z, at.z - 1.0f) << "one unit nearer along z";
  EXPECT_EQ(smoke2.height, smoke.height);
  EXPECT_FALSE(smoke2.group2);
  EXPECT_EQ(bursts.bursts[2].kind, "pulse");
  EXPECT_EQ(bursts.bursts[2].extra, 92) << "the colour index";
  EXPECT_EQ(bursts.bursts[2].height, 10.0f * 1.2f);
  EXPECT_EQ(bursts.bursts[3].extra, 4) << "the element";
  EXPECT_FALSE(effect_group2_flag()) << "put back after every emit";
}

TEST_F(AurasAndOneShots, TheGamesBurstsPutGlowingSparksAroundTheActorIntoTheEffectTable)
{
  catalogue_aura_bursts_t catalogue;
  // Replaces the recording bursts with the real catalogue for this case, so the effects land in
  // the global effect table. That table is cleared before and after, which keeps the count to this
  // one emission.
  scoped_install<aura_bursts_t> installed(aura_bursts(), catalogue);
  clear_all_effects();
  stage_aura_emission_t emission;
  const D3DXVECTOR3 at(10.0f, 0.0f, -5.0f);
  emission.emit(aura_class::red, 0, at, 2.0f, 5.0f, 1.0f, true);
  int sparks = 0;
  // A spark counts when its vertex manager is also registered in the effect table, so a manager
  // that exists but was not entered there adds nothing. Both the manager table and the entries of
  // a manager may have empty slots.
  for (const CEffect* entry : effect_table().entries)
    for (const CVertexMgr* manager : vertex_mgr_table)
      if (manager && manager == entry)
        for (const CBillboard* spark : manager->entries) {
          if (!spark) continue;
          ++sparks;
          // The emission was given the width 2 and the sparks stand 1 away from the actor in the
          // ground plane, so the width is the diameter of the ring. Their height reaches at most 5
          // * 1.2 = 6 above the actor.
          EXPECT_NEAR(std::hypot(spark->initial.position.x - at.x, spark->initial.position.z - at.z), 1.0f, 1e-4)
              << "on the ring of the aura's width";
          EXPECT_GE(spark->initial.position.y, at.y);
          EXPECT_LE(spark->initial.position.y, at.y + 5.0f * 1.2f);
        }
  EXPECT_EQ(sparks, 10);
  clear_all_effects();
}

TEST_F(AurasAndOneShots, AResidentAuraMakesOneEffectAtItsActor)
{
  stage_aura_emission_t emission;
  for (const std::uint8_t front : {0, 1}) {
    // Emptied for each front flag, so that the first entry is the effect of this round's actor.
    spawns.spawns.clear();
    auto init = init_of(5 + front);
    init->effect_flag = front;
    const std::shared_ptr<actor_t> actor = impl.add_actor(init);
    actor->set_position(D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    const std::shared_ptr<aura_i> aura = emission.make_twinkle(*core, actor, 2.0f, 1.0f);
    ASSERT_TRUE(aura);
    ASSERT_EQ(spawns.spawns.size(), 1u);
    EXPECT_EQ(spawns.spawns[0].block.id, 204);
    EXPECT_EQ(spawns.spawns[0].group2, front == 0) << "the group its front flag selects";
    EXPECT_FALSE(effect_group2_flag());
    bool listed = false;
    // The list holds weak references, so each entry is locked before it is compared with the aura,
    // which the local pointer keeps alive.
    for (const auto& entry : aura_prerun_list()) listed = listed || entry.lock() == aura;
    EXPECT_EQ(listed, front == 1) << "front auras run ahead in the pre-roll";
  }
}

TEST_F(AurasAndOneShots, EffectAlphaIsTruncatedAndClamped)
{
  // The fraction is cut off and not rounded: 0.5 * 255 = 127.5 gives 127. Not a number needs a
  // case of its own, because converting it to an integer is undefined in C++.
  const std::pair<double, std::int32_t> cases[] = {{1.2, 255}, {1.0, 255}, {0.5, 127}, {-0.1, 0}, {NAN, 0}};
  for (const auto& [alpha, byte] : cases) EXPECT_EQ(effect_alpha_of(alpha), byte) << alpha;
}

TEST_F(AurasAndOneShots, TargetsWithoutAVolumeTakeTheDefaultOne)
{
  const h_rect_t<int> area{2, 2, 3, 3};
  const world_point w = rect_to_world(area);
  // In the first case the filter refuses, so its height 4 and width 1 are both ignored. In the
  // second it accepts but gives an unusable height: the width 1 stands and the height alone falls
  // back to 7.5.
  const std::pair<bool, float> answers[] = {{false, 4.0f}, {true, NAN}};
  for (const auto& [answer, height] : answers) {
    spawns.spawns.clear();
    // The init captures copy the two values, since C++17 does not let a lambda capture structured
    // bindings directly.
    const volume_filter_t filter = [answer = answer, height = height](rs_volume_t& v, std::int32_t) {
      v.width = 1.0f;
      v.height = height;
      return answer;
    };
    run(play_singly_multi(stage, 1, area, {{5, area}}, filter));
    ASSERT_EQ(spawns.spawns.size(), 1u);
    const effects::EffectSpawnParam& block = spawns.spawns[0].block;
    EXPECT_EQ(block.id, 200);
    EXPECT_EQ(block.position.y, w.y + 7.5f) << "height 7.5 by the factor 1";
    EXPECT_EQ(block.scale, answer ? 1.0f : 2.5f) << "width 2.5 scaled by the factor 1";
  }
}

TEST_F(AurasAndOneShots, NoRecordOrNoTargetSpawnsNothing)
{
  const h_rect_t<int> area{2, 2, 3, 3};
  // Both calls still return a callback object, so callers need not check for null; its function is
  // empty and there is nothing to run.
  const std::shared_ptr<callback_t> missing = play_singly(stage, 99, area, 5, area);
  const std::shared_ptr<callback_t> empty = play_singly_multi(stage, 1, area, {}, nullptr);
  EXPECT_FALSE(missing->call);
  EXPECT_FALSE(empty->call);
}

TEST_F(AurasAndOneShots, WithoutHeightRulesTheEffectPlaysBesideTheTargetsFace)
{
  const h_rect_t<int> source{2, 2, 3, 3};
  const h_rect_t<int> target{6, 2, 7, 3};
  const world_point w = rect_to_world(target);
  // The place differs from run to run, so twenty spawns are held to bounds and not to exact
  // points: 1.75 from the target in the ground plane and 1 to 6 above it.
  for (int i = 0; i < 20; ++i) run(play_singly_multi(stage, 2, source, {{5, target}}, nullptr));
  ASSERT_EQ(spawns.spawns.size(), 20u);
  for (const effects_kit::spawn_t& s : spawns.spawns) {
    const float dx = s.block.position.x - w.x;
    const float dz = s.block.position.z - w.z;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 1.75f, 1e-4);
    EXPECT_LE(dx, 1.75f * std::sin(1.6580628f) + 1e-4) << "within about 95 degrees of facing back to the source";
    EXPECT_GE(s.block.position.y, w.y + 1.0f - 1e-4);
    EXPECT_LE(s.block.position.y, w.y + 6.0f + 1e-4);
    EXPECT_EQ(s.block.scale, 2.0f) << "the fixed scale";
  }
}

TEST_F(AurasAndOneShots, MutedOneShotsSpawnSilentlyAndRestoreTheView)
{
  const h_rect_t<int> area{2, 2, 3, 3};
  run(play_singly(stage, 6, area, 5, area));
  ASSERT_EQ(spawns.spawns.size(), 1u);
  // The levels are noted at the moment of the spawn, so they show the mute while it lasts. The
  // level read at the end is back at the fixture's 8000, and the changed view has been restored
  // once.
  EXPECT_EQ(spawns.spawns[0].sound_effect, 0);
  EXPECT_EQ(spawns.spawns[0].voice, 0);
  EXPECT_EQ(spawns.restores, 1);
  EXPECT_EQ(GetOutputLevels().sound_effect, 8000);
}

TEST_F(AurasAndOneShots, PointSpawnersPlayTheFlashAndSkipTheProps)
{
  // These two ids stand for props, which spawn nothing however many points are given.
  run(make_point_spawner(stage, {{0, 0, 0, 1}, {1, 1, 1, 1}}, 0x10001));
  run(make_point_spawner(stage, {{0, 0, 0, 1}}, 0x10002));
  EXPECT_TRUE(spawns.spawns.empty());
  run(make_point_spawner_half(stage, {{0, 0, 0, 1}}, 300));
  ASSERT_EQ(spawns.spawns.size(), 1u);
  EXPECT_EQ(spawns.spawns[0].sound_effect, SoundEffectLevelForPercent(50.0)) << "half the configured volume";
  EXPECT_EQ(spawns.spawns[0].voice, VoiceLevelForPercent(50.0));
  // Guards the two comparisons above: if half volume came out as 0 or the same as full volume,
  // they would not show that anything was halved.
  EXPECT_GT(SoundEffectLevelForPercent(50.0), 0);
  EXPECT_LT(SoundEffectLevelForPercent(50.0), SoundEffectLevelForPercent(100.0));
  EXPECT_EQ(GetOutputLevels().sound_effect, 8000) << "and back afterwards";
  // The fourth number of a point is used as the scale by this spawner alone. The plain spawner
  // below gets the same 4.0 and still plays at scale 1.
  run(make_scaled_point_spawner(stage, {{0, 0, 0, 4.0f}}, 301));
  EXPECT_EQ(spawns.spawns.back().block.scale, 4.0f);
  run(make_point_spawner(stage, {{0, 0, 0, 4.0f}}, 302));
  EXPECT_EQ(spawns.spawns.back().block.scale, 1.0f);
}

}  // namespace
