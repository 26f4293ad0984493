// What the spawner hands back and what it drops: an effect outside the table
// that nobody takes is destroyed, and a held result cannot dangle.
#include <gtest/gtest.h>

#include "effect_probe.h"
#include "effects/effect_spawner.h"

using tobiro::effects::CEffect;
using tobiro::effects::kRegisterNone;
using tobiro::effects::kRegisterReuse;
using tobiro::effects::live_effect_count;
using tobiro::effects::update_all_effects;

namespace tobiro::effects {
namespace {

int destroyed = 0;

struct counted_effect : CEffect {
  explicit counted_effect(int mode) : CEffect(16, 1, 1, 0.0, mode) {}
  ~counted_effect() override { ++destroyed; }
  bool Update(double) override { return time < 0.5; }
};

// Builds one counted effect per call, in the table or outside it.
class counting_catalogue final : public effect_catalogue {
 public:
  explicit counting_catalogue(bool registered) : mode_(registered ? kRegisterReuse : kRegisterNone) {}
  catalogue_result build(const catalogue_call&) override
  {
    return {.effect = new counted_effect(mode_), .outside_table = mode_ == kRegisterNone};
  }
  void play_se(std::string_view, int, double) override {}
  void set_group2(bool) override {}

 private:
  int mode_;
};

class SpawnHoldTest : public EffectTableTest {
 protected:
  void SetUp() override
  {
    EffectTableTest::SetUp();
    destroyed = 0;
  }
  static EffectSpawnParam id(int n)
  {
    EffectSpawnParam block;
    block.id = n;
    return block;
  }
};

TEST_F(SpawnHoldTest, ResultsOutsideTheTableThatNobodyTakesAreDestroyed)
{
  counting_catalogue outside(false);
  const struct {
    int id;
    int calls;
  } rows[] = {{12, 1}, {18, 2}, {900, 1}};  // a composite, two steps, the smoke test
  for (const auto& row : rows) {
    destroyed = 0;
    EXPECT_EQ(effect_spawn(id(row.id), outside), nullptr);
    EXPECT_EQ(destroyed, row.calls) << row.id;
  }
  EXPECT_EQ(live_effect_count(), 0);
}

TEST_F(SpawnHoldTest, ARegisteredResultIsHeldByAHandleThatEmptiesWhenTheTableDeletesIt)
{
  counting_catalogue inside(true);
  const spawned_effect spawned = effect_spawn_held(id(114), inside);  // an id that hands its effect back
  ASSERT_NE(spawned.get(), nullptr);
  EXPECT_EQ(spawned.owned, nullptr);
  EXPECT_EQ(destroyed, 0);
  for (int i = 0; i < 3; ++i) update_all_effects(0.3);
  EXPECT_EQ(spawned.get(), nullptr);
  EXPECT_EQ(destroyed, 2);
}

TEST_F(SpawnHoldTest, AnUnregisteredResultHandedBackBelongsToTheHolder)
{
  counting_catalogue outside(false);
  {
    const spawned_effect spawned = effect_spawn_held(id(114), outside);
    ASSERT_NE(spawned.owned, nullptr);
    EXPECT_EQ(spawned.get(), spawned.owned.get());
    EXPECT_EQ(destroyed, 1) << "the first step's result was dropped";
  }
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace tobiro::effects
