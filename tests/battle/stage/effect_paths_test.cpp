// Effect paths: the segments a btEffect record lays out, which of them
// sound, the values the command hands the effects, the pop-ups and the
// one-shot effects on a unit.
#include <bit>
#include <cmath>
#include <limits>

#include "backends/render_view_state.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/effect_paths.h"
#include "battle/stage/flyers.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/effects_kit.h"

using tobiro::effects::effect_group2_flag;

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

// Builds effect commands over the kit's tables, runs them and reads what the spawn recorder
// caught: the parameter block, plus the group flag and sound levels in force at that moment.
// Building a command spawns nothing, so each spawn check comes after a run. The eye, the group
// flag and the output levels are global state; the constructor pins the eye because expected
// segment ends are pulled toward it, and several tests check that a run puts the flag and levels
// back, even when a spawn throws.
class EffectPaths : public effects_kit::EffectStage {
 protected:
  EffectPaths() { render::view_state.eye = D3DXVECTOR3(0.0f, 0.0f, 0.0f); }

  // A source of one cell at (2, 2) facing east.
  std::shared_ptr<callback_t> path(std::int32_t id, const cell_point_list_t& targets)
  {
    return spawn_effect(stage, id, source, 2, targets, {}, {}, nullptr);
  }
  // Where a target cell's segment end lands once pulled toward the eye.
  static D3DXVECTOR3 pulled(float_pair cell)
  {
    // The expected end starts on the ground at y = 0 and is pulled by the same 0.5 that the tests
    // use for a moved source.
    const world_point w = point_to_world(cell);
    D3DXVECTOR3 p(w.x, 0.0f, w.z);
    float scale = 1.0f;
    pull_toward_eye(p, scale, 0.5f);
    return p;
  }

  // The far edges are exclusive, so 2 to 3 on both axes is the single cell (2, 2). From there a
  // lies four cells east, b four cells along the other axis, and c four along both.
  source_placement_t source{{2, 2, 3, 3}, 0, 0};
  float_pair a{6.0f, 2.0f}, b{2.0f, 6.0f}, c{6.0f, 6.0f};
};

TEST_F(EffectPaths, NothingSpawnsUntilTheCommandRuns)
{
  const std::shared_ptr<callback_t> command = path(1, {&a});
  EXPECT_TRUE(spawns.spawns.empty());
  run(command);
  ASSERT_EQ(spawns.spawns.size(), 1u);
  EXPECT_EQ(spawns.spawns[0].block.id, 100);
  EXPECT_TRUE(spawns.spawns[0].group2) << "effects of paths join group 2";
  EXPECT_FALSE(effect_group2_flag()) << "and the flag is put back";
  EXPECT_EQ(spawns.spawns[0].block.value(), 1.5f);
  EXPECT_EQ(spawns.spawns[0].block.value2(), 2.5f);
}

TEST_F(EffectPaths, AnUnknownRecordGivesTheEmptyCommand)
{
  const std::shared_ptr<callback_t> command = path(99, {&a});
  // The command itself is never null; only its call is empty. Callers may therefore queue or run
  // the result without asking whether the record exists.
  ASSERT_TRUE(command);
  EXPECT_FALSE(command->call);
  run(command);
  EXPECT_TRUE(spawns.spawns.empty());
}

TEST_F(EffectPaths, ASelfSegmentRecordMakesOneSegmentAtTheSourceFacingItsDirection)
{
  // Two targets are given, yet one segment comes out: this record takes its segment from the
  // source and its facing, not from the target list.
  run(path(2, {&a, &b}));
  ASSERT_EQ(spawns.spawns.size(), 1u);
  const effects::EffectSpawnParam& block = spawns.spawns[0].block;
  // The start lies one cell east of the centre, along the facing's heading,
  // and the segment points from there back west to the centre.
  EXPECT_NEAR(block.angle(), -3.14159265f / 2.0f, 1e-6);
  // The block's target holds the source end of the segment and its position the far end. The
  // record's start_radius of 1 carries the start from (2, 2) to (3, 2).
  const D3DXVECTOR3 start = pulled({3.0f, 2.0f});
  EXPECT_NEAR(block.target.x, start.x, 1e-4);
  EXPECT_NEAR(block.target.z, start.z, 1e-4);
}

TEST_F(EffectPaths, FacingAnglesAndHeadings)
{
  const float pi = 3.14159265f;
  EXPECT_NEAR(facing_angle(0), 0.0f, 1e-6);
  EXPECT_NEAR(facing_angle(2), pi / 2.0f, 1e-6);
  // Directions are eighths of a turn. facing_angle brings 7 back into the half turn on either
  // side, 7/4 pi - 2 pi = -pi/4, while path_heading is not wrapped: 7/4 pi - pi/2 = 5/4 pi.
  EXPECT_NEAR(facing_angle(7), -pi / 4.0f, 1e-6);
  EXPECT_NEAR(path_heading(0), -pi / 2.0f, 1e-6);
  EXPECT_NEAR(path_heading(7), 5.0f * pi / 4.0f, 1e-6);
  // Direction 8 is not taken round to 0; it gives NaN from both functions.
  EXPECT_TRUE(std::isnan(facing_angle(8)));
  EXPECT_TRUE(std::isnan(path_heading(8)));
}

TEST_F(EffectPaths, OnlyOneSegmentOfAPathSounds)
{
  struct case_t {
    std::int32_t id;
    float_pair sounding;
  };
  // Record 1 spawns the others first and the first target last with sound;
  // record 3 (last to first) spawns the last target first with sound.
  for (const case_t& k : {case_t{1, a}, case_t{3, c}}) {
    // The recorder gathers across runs, so it is emptied to let the indexes below count from this
    // run alone.
    spawns.spawns.clear();
    run(path(k.id, {&a, &b, &c}));
    ASSERT_EQ(spawns.spawns.size(), 3u);
    const std::size_t loud = k.id == 1 ? 2u : 0u;
    for (std::size_t i = 0; i < 3; ++i) {
      const bool sounding = i == loud;
      EXPECT_EQ(spawns.spawns[i].sound_effect, sounding ? 8000 : 0) << k.id << " " << i;
      EXPECT_EQ(spawns.spawns[i].voice, sounding ? 7000 : 0) << k.id << " " << i;
    }
    const D3DXVECTOR3 end = pulled(k.sounding);
    EXPECT_NEAR(spawns.spawns[loud].block.position.x, end.x, 1e-4) << k.id;
    EXPECT_NEAR(spawns.spawns[loud].block.position.z, end.z, 1e-4) << k.id;
    // The levels were 0 during the silent spawns, so they must be back at the fixture's values
    // once the run ends.
    EXPECT_EQ(GetOutputLevels().sound_effect, 8000);
    EXPECT_EQ(GetOutputLevels().voice, 7000);
  }
  // Each run has two silent spawns but restores the view once, which makes 2 over both records and
  // not 4.
  EXPECT_EQ(spawns.restores, 2) << "the effect view is restored after each silent run";
}

TEST_F(EffectPaths, MirroredValuesAreNegatedOnlyForNegativeAngles)
{
  // Record 3 mirrors both values: a target west of the source points to a
  // negative angle, one east of it to a positive one.
  const float_pair west{0.0f, 2.0f};
  // Target a is due east, an angle of +pi/2, and keeps 4 and 6; the west target is at -pi/2 and
  // gets -4 and -6.
  run(path(3, {&a}));
  run(path(3, {&west}));
  ASSERT_EQ(spawns.spawns.size(), 2u);
  EXPECT_EQ(spawns.spawns[0].block.value(), 4.0f);
  EXPECT_EQ(spawns.spawns[0].block.value2(), 6.0f);
  EXPECT_EQ(spawns.spawns[1].block.value(), -4.0f);
  EXPECT_EQ(spawns.spawns[1].block.value2(), -6.0f);
}

TEST_F(EffectPaths, ValueFlagsPickTheValues)
{
  const effect_fields_t fields = effect_fields(*find_effectinf(4));
  const std::array<double, 4> times{0.75, 0, 0, 0};
  EXPECT_EQ(effect_value_a(fields, 14, times), 0u) << "value a cleared, as an integer";
  // Value b also comes back as 32 raw bits. Here they hold a whole number chosen by the player's
  // id, so they are read as an integer and not cast to a float.
  const std::pair<std::int32_t, std::int32_t> value_b[] = {{14, 20}, {25, 10}, {30, 0}};
  for (const auto& [player, expected] : value_b)
    EXPECT_EQ(std::int32_t(effect_value_b(fields, player)), expected) << player;
  effect_fields_t timed = effect_fields(*find_effectinf(1));
  // Flag 8 puts the first time in place of the record's own value a, as float bits. Adding 64
  // makes it an integer, where 0.75 becomes 0; rounding would have given 1.
  timed.flags0 = 8;
  EXPECT_EQ(std::bit_cast<float>(effect_value_a(timed, 0, times)), 0.75f) << "the first time";
  timed.flags0 = 8 | 64;
  EXPECT_EQ(effect_value_a(timed, 0, times), 0u) << "truncated toward zero";
}

TEST_F(EffectPaths, ASilentRecordSpawnsEverySegmentSilently)
{
  // With a lone target there is no other segment that could carry the sound, so level 0 comes from
  // the record's silent flag.
  run(path(6, {&a}));
  ASSERT_EQ(spawns.spawns.size(), 1u);
  EXPECT_EQ(spawns.spawns[0].sound_effect, 0);
  EXPECT_EQ(GetOutputLevels().sound_effect, 8000);
}

TEST_F(EffectPaths, APositionFunctionMovesTheSourceEndWhenTheCommandRuns)
{
  int calls = 0;
  const position_function_t follow = [&calls](D3DXVECTOR3& p) {
    ++calls;
    p = D3DXVECTOR3(1.0f, 2.0f, 3.0f);
  };
  const std::shared_ptr<callback_t> command = spawn_effect(stage, 1, source, 2, {&a, &b}, {}, {}, follow);
  // The function is asked at run time, once for each of the two segments. A source that moves
  // between building and running is thus followed to its latest place.
  EXPECT_EQ(calls, 0);
  run(command);
  EXPECT_EQ(calls, 2);
  // The supplied point is still pulled toward the eye like other segment ends. Height is the
  // telling axis, because a source left on the ground would not have y = 2 before the pull.
  D3DXVECTOR3 moved(1.0f, 2.0f, 3.0f);
  float scale = 1.0f;
  pull_toward_eye(moved, scale, 0.5f);
  EXPECT_NEAR(spawns.spawns[0].block.target.y, moved.y, 1e-5);
}

TEST_F(EffectPaths, TheStagesOwnNumbersPlayTheirProps)
{
  run(path(7, {&a}));
  EXPECT_TRUE(spawns.spawns.empty()) << "the flying item is the stage's, not the effect system's";
  bool flying = false;
  // The command hands nothing back, so the flying item is looked for among the nodes the core
  // owns; the cast gives null for nodes of other types.
  for (const auto& node : core->owned) flying = flying || std::dynamic_pointer_cast<fly_appearance_t>(node);
  EXPECT_TRUE(flying);
}

TEST_F(EffectPaths, NumberPopsCarryTheirMagnitude)
{
  struct case_t {
    double value;
    bool negative;
    std::int32_t effect;
    std::int32_t shown;
  };
  // Either a negative value or the flag picks effect 707: -12.7 does it without the flag and 0.0
  // with it. The number shown drops sign and fraction, so -12.7 shows 12. NaN shows 0, and 1e12 is
  // held at the largest 32-bit integer, since converting it directly would be undefined.
  const case_t cases[] = {{-12.7, false, 707, 12},
                          {0.0, true, 707, 0},
                          {3.9, false, 706, 3},
                          {std::numeric_limits<double>::quiet_NaN(), false, 706, 0},
                          {-1e12, false, 707, std::numeric_limits<std::int32_t>::max()}};
  for (const case_t& c : cases) {
    spawns.spawns.clear();
    run(make_pop_number_callback(stage, D3DXVECTOR3(1, 2, 3), c.value, c.negative));
    ASSERT_EQ(spawns.spawns.size(), 1u);
    EXPECT_EQ(spawns.spawns[0].block.id, c.effect) << c.value;
    EXPECT_EQ(std::int32_t(spawns.spawns[0].block.extra1), c.shown) << c.value;
    EXPECT_TRUE(spawns.spawns[0].group2);
  }
}

TEST_F(EffectPaths, TheLevelUpPopPlaysItsSoundWhenAsked)
{
  run(make_pop_levelup_callback(stage, D3DXVECTOR3(0, 0, 0), false));
  EXPECT_TRUE(sounds.lines.empty());
  run(make_pop_levelup_callback(stage, D3DXVECTOR3(0, 0, 0), true));
  ASSERT_EQ(sounds.lines.size(), 1u);
  EXPECT_EQ(sounds.lines[0], "se076 1.000000");
  EXPECT_EQ(spawns.spawns.back().block.id, 703);
}

TEST_F(EffectPaths, UnitOneShotsPlayAtTheActorOrNotAtAll)
{
  add_actor(5, 10.0f, 0.0f, 20.0f);
  // Records 3 and 4 carry the stage's own effect numbers and 99 has no record, so none of them
  // reaches the recorder.
  for (const std::int32_t id : {3, 4, 99}) run(make_unit_singly_callback(id, stage, 5));
  EXPECT_TRUE(spawns.spawns.empty()) << "the stage's props and missing records spawn nothing";
  run(make_unit_singly_callback(5, stage, 5));
  ASSERT_EQ(spawns.spawns.size(), 1u);
  // The height is the actor's y plus the record's 1.5, and the scale is the record's own 3.
  EXPECT_EQ(spawns.spawns[0].block.position, (effects::float3{10.0f, 1.5f, 20.0f}));
  EXPECT_EQ(spawns.spawns[0].block.scale, 3.0f);
  // A missing actor does not stop the spawn: the effect is still made, with a NaN position.
  run(make_unit_singly_callback(5, stage, 6));
  EXPECT_TRUE(std::isnan(spawns.spawns.back().block.position.x)) << "a unit without an actor is nowhere";
}

TEST_F(EffectPaths, AThrowingSpawnPutsLevelsAndGroupBack)
{
  spawns.throw_on_spawn = true;
  // Record 1 spawns its silent segments first, so the throw comes while the levels are down;
  // record 6 is silent throughout. Both must put levels and flag back while the exception unwinds.
  for (const std::int32_t id : {1, 6}) {
    const std::shared_ptr<callback_t> command = path(id, {&a, &b});
    EXPECT_ANY_THROW(command->call()) << id;
    EXPECT_EQ(GetOutputLevels().sound_effect, 8000) << id;
    EXPECT_EQ(GetOutputLevels().voice, 7000) << id;
    EXPECT_FALSE(effect_group2_flag()) << id;
  }
  const std::shared_ptr<callback_t> muted = make_point_spawner_muted(stage, {{0, 0, 0, 1}}, 300);
  // The muted spawner lowers the levels along a path of its own and needs the same protection.
  EXPECT_ANY_THROW(muted->call());
  EXPECT_EQ(GetOutputLevels().sound_effect, 8000);
  EXPECT_EQ(spawns.restores, 0) << "an unwound run leaves the effect view alone";
}

TEST_F(EffectPaths, TheVolumeFilterScalesTheUnitsMetrics)
{
  rs_volume_t volume;
  EXPECT_FALSE(stage_volume_filter(stage, volume, 42)) << "a unit the stage does not know";
  add_actor(5, 0.0f, 0.0f, 0.0f);
  const unit_extent_t m = impl.unit_extent(5);
  ASSERT_TRUE(m.known);
  // The actor's own size is divided out and the results are restated for radius 2 and height 3, so
  // the expected figures hold whatever size the fixture gives the actor.
  ASSERT_TRUE(stage_volume_filter(stage, volume, 5));
  // Metrics (1, 2, 3) give 0.5946 and 2.5227.
  EXPECT_NEAR(volume.width / (m.scale * m.radius) * 2.0f, 0.5946f, 5e-5);
  EXPECT_NEAR(volume.height / (m.scale * m.height) * 3.0f, 2.5227f, 5e-5);
}

}  // namespace
