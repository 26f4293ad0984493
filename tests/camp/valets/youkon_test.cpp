// The youkon reset and the distribution: what each step allows, what the
// changes cost and where the youkon goes.
#include <gtest/gtest.h>

#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"
#include "camp/valets/youkon_distribution.h"
#include "camp/valets/youkon_reset.h"
#include "valet_world.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace valet_world;

namespace {

using Youkon = CampValets;
using error = youkon_distribution_t;

std::array<std::int32_t, 3> values(std::int32_t id)
{
  return {data::valet_youkon(id, 1), data::valet_youkon(id, 2), data::valet_youkon(id, 3)};
}

TEST_F(Youkon, AResetGivesTheYoukonBackUpToThePoolsCap)
{
  add_valet(fox, 10, 15, 5);
  data::set_youkon(990);
  reset_valet_youkon(fox);
  EXPECT_EQ(values(fox), (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(data::player_youkon(), 999);
}

// Both twins show the same 15 youkon. Resetting one empties both, and the pool gains 15 once, not
// 30.
TEST_F(Youkon, AResetReachesTheValetsThatShareTheYoukon)
{
  add_valet(twin_a, 10, 0, 5);
  add_valet(twin_b, 10, 0, 5);
  reset_valet_youkon(twin_a);
  EXPECT_EQ(values(twin_b), (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(data::player_youkon(), 15);
}

TEST_F(Youkon, EachStepCellSaysWhyItIsRefused)
{
  struct Case {
    const char* name;
    std::array<std::int32_t, 3> held;
    std::int32_t pool;
    error::error_t increase;
    std::array<error::error_t, 3> decrease;
  };
  // The increase depends on the pool and on the valet's total, so one answer serves all rows. The
  // decrease is judged row by row: with 0, 5, 0 held and no steps made, only the middle row says
  // nothing_pending, the others none_held.
  const Case cases[] = {
      {"pool of 3", {0, 5, 0}, 3, error::pool_short, {error::none_held, error::nothing_pending, error::none_held}},
      {"at the limit",
       {20, 20, 10},
       100,
       error::at_limit,
       {error::nothing_pending, error::nothing_pending, error::nothing_pending}},
      {"room and youkon", {0, 0, 0}, 5, error::allowed, {error::none_held, error::none_held, error::none_held}},
  };
  for (const Case& c : cases) {
    add_valet(fox, c.held[0], c.held[1], c.held[2]);
    data::set_youkon(c.pool);
    // Made anew for each case, after the valet and the pool are set, and with no steps taken, so
    // the errors come from the stored values alone.
    const youkon_distribution_t d(fox);
    EXPECT_EQ(d.increase_error(), c.increase) << c.name;
    for (std::int32_t row = 0; row < 3; ++row) EXPECT_EQ(d.decrease_error(row), c.decrease[row]) << c.name << row;
  }
  EXPECT_EQ(distribution_notice(error::pool_short), 158);
  EXPECT_EQ(distribution_notice(error::none_held), 161);
}

TEST_F(Youkon, PendingStepsUseUpThePoolAndTheLimit)
{
  add_valet(fox, 30, 0, 0);
  data::set_youkon(12);
  youkon_distribution_t d(fox);
  // Two steps take 10 of the 12 in the pool. The valet would have room, with 30 + 10 = 40 against
  // a limit of 50, so the third step fails for the pool and not for the limit.
  EXPECT_TRUE(d.step(1, +1));
  EXPECT_TRUE(d.step(1, +1));
  EXPECT_FALSE(d.step(0, +1));  // 10 pending, 2 left in the pool
  EXPECT_EQ(d.increase_error(), error::pool_short);
  EXPECT_TRUE(d.step(1, -1));
  // Row 0 holds 30 youkon, but none of it is pending, so there is nothing to take back.
  EXPECT_FALSE(d.step(0, -1));
  // The deltas are indexed by kind, not by row: row 1 lands in entry 2 and entry 0 stays zero. The
  // total is the 30 held plus the 5 still pending.
  EXPECT_EQ(d.deltas, (std::array<std::int32_t, 4>{0, 0, 5, 0}));
  EXPECT_EQ(d.total(), 35);
}

TEST_F(Youkon, ApplyingChargesMoneyAndYoukonForWhatWasPending)
{
  add_valet(fox, 5, 0, 0);
  data::set_youkon(100);
  data::set_integer_value(3, 50);
  youkon_distribution_t d(fox);
  // Written directly, past the checks in step(), to test cost() and apply() alone. 10 + 5 = 15
  // youkon at 2 money each cost 30, so 50 money becomes 20 and 100 youkon becomes 85.
  d.deltas = {0, 10, 0, 5};
  EXPECT_EQ(d.cost(), 30);
  d.apply();
  EXPECT_EQ(values(fox), (std::array<std::int32_t, 3>{15, 0, 5}));
  EXPECT_EQ(data::player_youkon(), 85);
  EXPECT_EQ(data::get_integer_value(3), 20);
  // Applying also clears the pending changes, so they are not counted again on top of the new
  // values.
  EXPECT_EQ(d.deltas, (std::array<std::int32_t, 4>{}));
}

TEST_F(Youkon, ThePoolGivesOnlyWhatTheValetCouldTake)
{
  // The limit changed under the pending changes: only 5 more fit.
  add_valet(fox, 45, 0, 0);
  data::set_youkon(100);
  youkon_distribution_t d(fox);
  // 45 held plus 10 pending would pass the limit of 50. Only 5 are added, and the pool pays for
  // those 5 and not for the 10 asked for.
  d.deltas = {0, 0, 10, 0};
  d.apply();
  EXPECT_EQ(values(fox), (std::array<std::int32_t, 3>{45, 5, 0}));
  EXPECT_EQ(data::player_youkon(), 95);
}

TEST_F(Youkon, AppliedValuesReachTheValetsThatShareTheYoukon)
{
  add_valet(twin_a);
  add_valet(twin_b);
  data::set_youkon(20);
  // Applied through the second twin and read back from the first. The pool falls from 20 to 10, so
  // the shared youkon is paid for once.
  youkon_distribution_t d(twin_b);
  d.deltas = {0, 0, 0, 10};
  d.apply();
  EXPECT_EQ(values(twin_a), (std::array<std::int32_t, 3>{0, 0, 10}));
  EXPECT_EQ(data::player_youkon(), 10);
}

}  // namespace
