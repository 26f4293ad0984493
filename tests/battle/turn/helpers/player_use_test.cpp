/*
 * Checks how a player's skill use is noted and run, once or with a repeat. A scripted engine
 * stands in for the real one: it logs the flags, order count and flick of each run and appends one
 * empty order when it reports a use. Since the order list grows by exactly one per successful run,
 * the logged counts show whether the caller measured the list before or after that run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/logic/skill_use.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "battle/turn/helpers/player_use.h"
#include "battle/unit/unit_world.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using namespace battle_kit;

// Answers every run with a set answer, and appends one order per run that
// reports a use.
struct scripted_engine_t : player_skill_engine_t {
  bool execute_skill(battle::unit::unit_t&, battle::logic::skill_use_t&, std::uint32_t flags, std::int32_t flick,
                     act::order_list_t& orders, std::size_t order_count, std::shared_ptr<act::action_t>&) override
  {
    // The count is logged before the order is appended, so it should equal the list's size at the
    // start of the run.
    runs.push_back({flags, order_count, flick});
    if (uses) orders.push_back(nullptr);
    return uses;
  }
  bool mark_pair_action(act::order_list_t&, std::size_t order_count) override
  {
    marks.push_back(order_count);
    return marks_pair;
  }
  void prepare_repeat(battle::logic::skill_use_t&) override { ++repeats; }

  struct run_t {
    std::uint32_t flags;
    std::size_t count;
    std::int32_t flick;
    friend bool operator==(const run_t&, const run_t&) = default;
  };
  bool uses = true;
  bool marks_pair = true;
  std::vector<run_t> runs;
  std::vector<std::size_t> marks;
  int repeats = 0;
};

class PlayerUse : public UnitFixture {
 protected:
  info::skillinf_t record{};
  info::skillinf_t second{};
  scripted_engine_t engine;
  // Must follow engine in declaration order, so that the engine outlives its installation.
  scoped_install<player_skill_engine_t> use_engine{player_skill_engine(), engine};
  act::order_list_t orders;
  std::shared_ptr<act::action_t> action;
};

TEST_F(PlayerUse, ASingleUseNotesItsRecordAsTheLastCommandAndRunsOnce)
{
  record.skill_id = 0x22000010;
  second.skill_id = 0x22000020;
  struct case_t {
    const info::skillinf_t* primary;
    const info::skillinf_t* secondary;
    const info::skillinf_t* noted;
    std::uint32_t id;
  };
  // An override record wins over the primary one. With neither, the command is noted with a null
  // record and the fixed id 0x10000080.
  for (const case_t& c : {case_t{&record, nullptr, &record, 0x22000010},
                          {&record, &second, &second, 0x22000020},
                          {nullptr, nullptr, nullptr, 0x10000080}}) {
    const auto u = make_unit(race_fighter);
    battle::logic::skill_use_t use(c.primary, 0, {}, true);
    use.override_record = c.secondary;
    engine.runs.clear();
    EXPECT_TRUE(player_use_once(*u, use, orders, action, 1));
    ASSERT_TRUE(u->pc);
    EXPECT_EQ(u->pc->last_command.record, c.noted);
    EXPECT_EQ(u->pc->last_command.id, c.id);
    EXPECT_EQ(u->pc->last_command.flag, 0);
    // Orders are not cleared between rows, so the expected count goes 0, 1, 2: the size before
    // this run's own order was added.
    EXPECT_EQ(engine.runs, (std::vector<scripted_engine_t::run_t>{{0x3, orders.size() - 1, 1}}));
  }
  engine.uses = false;
  const auto u = make_unit(race_fighter);
  battle::logic::skill_use_t use(&record, 0, {}, true);
  EXPECT_FALSE(player_use_once(*u, use, orders, action, 0));
}

TEST_F(PlayerUse, ARepeatableUseRunsAgainWhileTheBattleGoesOn)
{
  record.skill_id = 0x22000010;
  struct case_t {
    const char* what;
    bool uses;
    bool marks_pair;
    double hp;
    std::int32_t result;
    bool answer;
    std::vector<std::uint32_t> flags;
    std::size_t marks;
  };
  // A second run needs a reported use, a living user and an undecided battle, for which
  // latest_result is -1. Hit points of 0.5 already count as down. A failed pair mark does not stop
  // the repeat; it just drops the second mark.
  const case_t cases[] = {
      {"repeated", true, true, 5.0, -1, true, {0x5, 0x6}, 2},
      {"first order not marked", true, false, 5.0, -1, true, {0x5, 0x6}, 1},
      {"no use", false, true, 5.0, -1, false, {0x5}, 0},
      {"user down", true, true, 0.5, -1, true, {0x5}, 1},
      {"battle decided", true, true, 5.0, 1, true, {0x5}, 1},
  };
  for (const case_t& c : cases) {
    // Assigning a new value clears the logs while the object keeps its address, so the installed
    // engine remains this one.
    engine = {};
    engine.uses = c.uses;
    engine.marks_pair = c.marks_pair;
    data::result_section_get().latest_result = c.result;
    orders.clear();
    const auto u = make_unit(race_fighter);
    u->hp_value = c.hp;
    battle::logic::skill_use_t use(&record, 0, {}, true);
    EXPECT_EQ(player_use_with_repeat(*u, use, orders, action, 2), c.answer) << c.what;
    EXPECT_EQ(u->pc->last_command.id, 0x22000010u) << c.what;
    std::vector<std::uint32_t> flags;
    for (const auto& run : engine.runs) flags.push_back(run.flags);
    EXPECT_EQ(flags, c.flags) << c.what;
    EXPECT_EQ(engine.marks.size(), c.marks) << c.what;
    // Preparation belongs to the second run, so it must not happen in rows that stop after the
    // first.
    EXPECT_EQ(engine.repeats, c.flags.size() == 2 ? 1 : 0) << c.what;
    if (c.flags.size() == 2) {
      EXPECT_EQ(engine.runs[1].count, 1u) << "the repeat counts the orders again";
      // Two marks are made at counts 0 and 1. If the first mark fails, it is the sole one, and the
      // last logged count is 0.
      EXPECT_EQ(engine.marks.back(), c.marks == 2 ? 1u : 0u) << "the second mark counts from the repeat";
    }
  }
}

}  // namespace
