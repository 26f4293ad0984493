// The spawner over a recording catalogue: which classes and routines each id
// calls with which arguments, what it returns, its sounds and group-2 flag.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "effects/effect_spawner.h"
#include "effects/recording_catalogue.h"

using tobiro::effects::CEffect;

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

const float3 kPoint{1.0f, 2.0f, 3.0f};
const float3 kTarget{4.0f, 5.0f, 6.0f};

// Runs effect_spawn against a catalogue that records calls, sounds and flag changes in one list,
// in the order they happen. Tests read that list instead of looking at real effects.
class SpawnerTest : public ::testing::Test {
 protected:
  // Point and target are fixed and distinct, so an argument that received the wrong one of the two
  // shows up in the record.
  CEffect* spawn(int id, float scale = 1.0f, int kind = 0, float value = 0.0f)
  {
    EffectSpawnParam block;
    block.id = id;
    block.position = kPoint;
    block.target = kTarget;
    block.scale = scale;
    block.variant = kind;
    block.set_value(value);
    return effect_spawn(block);
  }

  // Leaves out sounds and flag changes. The pointers lead into the recorder's own entries, so use
  // them before the next clear() or spawn.
  std::vector<const recorded_entry*> calls() const
  {
    std::vector<const recorded_entry*> out;
    for (const recorded_entry& e : recorder.entries()) {
      if (e.what == recorded_entry::type::call) out.push_back(&e);
    }
    return out;
  }

  recording_catalogue recorder;
  // Declared after the recorder on purpose: members are destroyed in reverse order, so the
  // catalogue is uninstalled while the recorder it refers to still exists.
  const scoped_install<effect_catalogue> installed{spawn_catalogue(), recorder};
};

TEST_F(SpawnerTest, IdsWithoutARecipeBuildTheSmokeTestAtThePoint)
{
  // 732 is one past the last id, and 106, 108 and 109 are gaps inside the range. Each must leave
  // exactly one entry, so the fallback plays no sound and does not touch the group-2 flag.
  for (int id : {0, 732, 106, 108, 109, -1, std::numeric_limits<int>::min()}) {
    recorder.clear();
    EXPECT_EQ(effect_spawn_plain(id, kPoint), nullptr) << id;
    ASSERT_EQ(recorder.entries().size(), 1u) << id;
    const recorded_entry& smoke = recorder.entries().front();
    EXPECT_EQ(smoke.name, "CSmokeTest") << id;
    ASSERT_EQ(smoke.args.size(), 2u);
    EXPECT_EQ(smoke.args[0].point, kPoint);
    EXPECT_EQ(smoke.args[1].number, 1.0f);
  }
}

TEST_F(SpawnerTest, ReturnsTheEffectOfItsLastCallOnlyForReturningIds)
{
  // call_of finds the entry whose call handed back this very effect, which ties the returned
  // pointer to the recorded name and arguments.
  CEffect* ball = effect_spawn_at(110, kPoint, &kTarget, 2.0f);
  const recorded_entry* made = recorder.call_of(ball);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "CFireBall");
  ASSERT_EQ(made->args.size(), 6u);
  EXPECT_EQ(made->args[2].number, 2.0f);
  EXPECT_EQ(made->args[3].colour, 0xc8c85032u);

  recorder.clear();
  // Id 1 does build a CExplode, yet the caller gets null: a null result does not mean that nothing
  // was made.
  EXPECT_EQ(effect_spawn_at(1, kPoint, nullptr, 1.0f), nullptr);
  ASSERT_EQ(recorder.call_names(), std::vector<std::string>{"CExplode"});
  EXPECT_FLOAT_EQ(recorder.entries()[0].args[1].number, 1.3f);  // max(1.3, scale × 0.3)
}

TEST_F(SpawnerTest, ANullTargetIsTheZeroPoint)
{
  effect_spawn_at(72, kPoint, nullptr, 1.0f);
  ASSERT_EQ(recorder.call_names(), std::vector<std::string>{"spawn_effect_072"});
  EXPECT_EQ(recorder.entries()[0].args[1].point, float3{});
}

TEST_F(SpawnerTest, EveryIdRunsAndOnlyTheReturningIdsHandBackAnEffect)
{
  // The ids whose effect the caller receives. An id whose recipe starts or stops returning its
  // effect has to be changed here too.
  std::set<int> returning = {96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 107, 110, 111, 112, 113, 114,
                             115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 129, 130, 131,
                             132, 133, 134, 135, 136, 137, 138, 141, 142, 143, 144, 145, 146, 147, 149, 150,
                             151, 152, 153, 156, 158, 209, 210, 213, 214, 278, 281, 282, 283, 332, 348, 349,
                             372, 402, 479, 480, 598, 599, 664, 673, 685, 687, 711, 712, 713, 714, 721};
  for (int id = 469; id <= 478; ++id) returning.insert(id);
  for (int id = 1; id <= 731; ++id) {
    recorder.clear();
    CEffect* made = nullptr;
    ASSERT_NO_THROW(made = spawn(id)) << id;
    EXPECT_EQ(made != nullptr, returning.count(id) == 1) << id;
    // The gaps 106, 108 and 109 pass this as well, since they build the smoke test.
    EXPECT_FALSE(recorder.call_names().empty()) << id;
    if (made) {
      // Both sides are pointers to entries, so this asks for the same call and not just an equal
      // one: an id with several calls hands back the effect of the last.
      EXPECT_EQ(recorder.call_of(made), calls().back()) << id;
    }
  }
}

// The names are compared as a sequence, so the same sounds in another order fail.
TEST_F(SpawnerTest, SoundsPlayInRowOrder)
{
  spawn(7);
  EXPECT_EQ(recorder.sound_names(), (std::vector<std::string>{"ef082", "ef109"}));
  recorder.clear();
  spawn(533);
  EXPECT_EQ(recorder.sound_names(), (std::vector<std::string>{"ef063", "ef064", "ef704"}));
  const recorded_entry* molotov = calls().front();
  EXPECT_EQ(molotov->name, "CMolotov");
  EXPECT_FLOAT_EQ(molotov->args[3].number, 0.45f);
}

TEST_F(SpawnerTest, ColoursChosenByKind)
{
  // call counts within calls(), so flag changes and sounds do not shift it; arg is the position
  // within that call's arguments.
  struct colour_case {
    int id, kind;
    std::size_t call, arg;
    std::uint32_t colour;
  };
  // Kind 9 of id 6 has no colour of its own and gets the same one as kind 0. Id 673 makes two
  // calls that differ in alpha only, 0x64 being half of 0xc8.
  const colour_case cases[] =
      {
          {6, 3, 0, 4, 0x5064fa14},   {6, 0, 0, 4, 0x64ffffff},   {6, 9, 0, 4, 0x64ffffff},
          {331, 2, 0, 3, 0x783232c8}, {461, 4, 1, 1, 0xf03c3c14}, {511, 7, 0, 3, 0xc86464c8},
          {606, 1, 0, 2, 0x37fa5032},  // the first square's colour has its alpha halved
          {673, 0, 0, 2, 0x6432c832}, {673, 0, 1, 2, 0xc832c832},
      };
  for (const colour_case& c : cases) {
    recorder.clear();
    spawn(c.id, 1.0f, c.kind);
    // Stops the test before a missing call would be indexed past the end.
    ASSERT_GT(calls().size(), c.call) << c.id;
    EXPECT_EQ(calls()[c.call]->args[c.arg].colour, c.colour) << c.id << " kind " << c.kind;
  }
}

// Neighbouring ids can share a routine and differ in one number: 21 passes 4 where 22 passes 6.
// The argument's position can differ too, as with 651 and 652.
TEST_F(SpawnerTest, RunsGiveEachIdItsOwnConstant)
{
  struct run_case {
    int id;
    std::size_t arg;
    float number;
  };
  const run_case cases[] = {{21, 6, 4}, {22, 6, 6}, {416, 2, 3}, {418, 3, 3}, {652, 3, 3}, {651, 1, 3}};
  for (const run_case& c : cases) {
    recorder.clear();
    spawn(c.id);
    EXPECT_EQ(calls().front()->args[c.arg].number, c.number) << c.id;
  }
}

// The flag must be the very first entry, so that whatever the recipe builds is made with it up. A
// count of two means one raise and one lowering for the whole recipe, not a pair for each call.
TEST_F(SpawnerTest, GroupTwoIsRaisedAroundTheBuildAndLeftDown)
{
  spawn(10);
  const auto& entries = recorder.entries();
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries.front().what, recorded_entry::type::group2);
  EXPECT_TRUE(entries.front().raised);
  const auto last_flag = std::find_if(entries.rbegin(), entries.rend(),
                                      [](const recorded_entry& e) { return e.what == recorded_entry::type::group2; });
  EXPECT_FALSE(last_flag->raised);
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const recorded_entry& e) { return e.what == recorded_entry::type::group2; }),
            2);
}

TEST(SpawnerGroupTwo, ABuildThatThrowsStillLowersTheFlag)
{
  struct throwing_catalogue final : recording_catalogue {
    catalogue_result build(const catalogue_call& call) override
    {
      recording_catalogue::build(call);
      // The raised flag is entry 1 and the first call entry 2, so the size reaches 3 in the second
      // call, which throws after it was recorded. Lowering the flag then has to come from
      // unwinding, as entry 4.
      if (entries().size() == 3) throw std::runtime_error("out of memory");
      return {};
    }
  } recorder;
  EffectSpawnParam block;
  block.id = 10;
  EXPECT_THROW(effect_spawn(block, recorder), std::runtime_error);
  ASSERT_EQ(recorder.entries().back().what, recorded_entry::type::group2);
  EXPECT_FALSE(recorder.entries().back().raised);
  EXPECT_EQ(recorder.call_names().size(), 2u);
}

// With value 1, id 350 builds nothing at all, while id 372 still makes and returns its effect.
TEST_F(SpawnerTest, StepsThatRunOnlyWhenValueIsZero)
{
  spawn(350, 1.0f, 0, 0.0f);
  EXPECT_EQ(recorder.call_names(), std::vector<std::string>{"CUpper"});
  recorder.clear();
  spawn(350, 1.0f, 0, 1.0f);
  EXPECT_TRUE(recorder.call_names().empty());
  recorder.clear();
  const recorded_entry* made = recorder.call_of(spawn(372, 1.0f, 0, 1.0f));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "CEffectEnchant");
}

// int(value) of a bad or huge value must not turn into a burst storm or an
// undefined conversion.
TEST_F(SpawnerTest, RepeatCountsAndIntegerValuesAreClamped)
{
  struct burst_case {
    float value;
    std::size_t bursts;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The value is cut to a whole number and held within 1 to 64: 3.9 gives 3, 0 and -5 give 1, and
  // 1e30 gives 64. NaN fits no range and counts as 1.
  const burst_case cases[] = {{0, 1}, {1, 1}, {3.9f, 3}, {-5, 1}, {nan, 1}, {inf, 64}, {1e30f, 64}, {-inf, 1}};
  for (const burst_case& c : cases) {
    recorder.clear();
    spawn(154, 1.0f, 0, c.value);
    EXPECT_EQ(recorder.call_names().size(), c.bursts) << c.value;
    // Each burst brings its own sound, so the limit on bursts also limits the sounds.
    EXPECT_EQ(recorder.sound_names().size(), std::max<std::size_t>(c.bursts, 1)) << c.value;
  }
  struct int_case {
    float value;
    float passed;
  };
  // Fractions are cut towards zero, so -7.9 gives -7. The infinities stop at the ends of the
  // 32-bit range; as a float, 2147483647 is rounded to 2147483648 on both sides of the comparison.
  const int_case ints[] = {{nan, 0}, {inf, 2147483647.0f}, {-inf, -2147483648.0f}, {7.9f, 7}, {-7.9f, -7}};
  for (const int_case& c : ints) {
    recorder.clear();
    spawn(25, 1.0f, 0, c.value);
    EXPECT_EQ(calls().front()->args[2].number, c.passed) << c.value;
  }
}

// A routine that reports how long it runs delays the sounds that follow it.
TEST(SpawnerSounds, DelaysFromTheValueTheFirstCallAndTheStagger)
{
  // Every call claims to run 1.5 s, so a delay of 1.5 in the record can only come from this
  // answer.
  struct timed_catalogue final : recording_catalogue {
    catalogue_result build(const catalogue_call& call) override
    {
      catalogue_result r = recording_catalogue::build(call);
      r.seconds = 1.5;
      return r;
    }
  } recorder;
  struct sound_case {
    int id;
    float value;
    std::vector<double> delays;
  };
  // Id 660 plays its first sound at once and the rest after the reported 1.5 s. Id 343 takes its
  // delay from the value, 0.25. Id 154 with value 3 spaces three sounds 0.1 s apart, at 0, 0.1 and
  // 0.2, and ignores the 1.5. Id 456 waits 0.2 s even with value 0.
  const sound_case cases[] = {
      {660, 0, {0, 1.5}},      {660, 2, {0, 1.5, 1.5}},        {343, 0.25f, {0.25, 0.25}},
      {154, 3, {0, 0.1, 0.2}}, {456, 0, {0.2, 0.2, 0.2, 0.2}},
  };
  for (const sound_case& c : cases) {
    recorder.clear();
    EffectSpawnParam block;
    block.id = c.id;
    block.set_value(c.value);
    effect_spawn(block, recorder);
    std::vector<double> delays;
    for (const recorded_entry& e : recorder.entries()) {
      if (e.what == recorded_entry::type::sound) delays.push_back(e.delay);
    }
    ASSERT_EQ(delays.size(), c.delays.size()) << c.id;
    for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(delays[i], c.delays[i], 1e-6) << c.id << " " << i;
  }
}

// No fixture here, so no catalogue is installed. Id 110 returns an effect when there is one, so
// the null comes from its absence.
TEST(SpawnerWithoutCatalogue, BuildsNothing) { EXPECT_EQ(effect_spawn_plain(110, kPoint), nullptr); }

}  // namespace
}  // namespace tobiro::effects
