/*
 * Queues death orders on a stage stepped by frames and checks how long the actor stands, whether
 * it holds the motion's token and which script event is asked for. Orders go through run_orders;
 * an event they queue in events.requests holds the actor until the request is served. The first
 * fixture serves those requests by hand, while the scripted one has the event bridge call a
 * recording script engine before each frame. An actor missing from the stage's map counts as dead.
 * Unit kinds come from a small table that the fixture writes, so the waits follow its flags.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "act_kit.h"
#include "battle/act/death_orders.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/run_orders.h"
#include "battle/act/tracks.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/stage_actor.h"
#include "game_data/static_tables.h"
#include "game_data/world_fixture.h"
#include "foundation/random.h"
#include "runtime/driver.h"
#include "runtime/scenario_services.h"
#include "script/script_variables.h"
#include "tlib/fld_file.h"

namespace {

namespace act = tobiro::battle::act;

// Unit kinds: 70 waits for its death motion, 71 waits only the motion's
// length, 72 has neither flag.
constexpr std::int32_t kWaits = 70;
constexpr std::int32_t kShortWait = 71;
constexpr std::int32_t kNoWait = 72;

class Deaths : public act_kit::ActFixture {
 protected:
  Deaths()
  {
    fixture::write_table("btUnit", "unit", R"([
      {"id": 70, "type": 3, "flags70": 4},
      {"id": 71, "type": 3, "flags69": 32, "flags70": 4},
      {"id": 72, "type": 3}])");
    // Unloaded after the write so that the next lookup reads these three rows; the destructor
    // unloads again so that they do not stay for later tests.
    fld_unload(tobiro::data::unit_table());
  }
  ~Deaths() override { fld_unload(tobiro::data::unit_table()); }

  void run(std::shared_ptr<act::order_t> order) { act::run_orders(&stage, {std::move(order)}); }

  bool on_stage(std::int32_t unit) { return impl.actors.count(unit) != 0; }
  // Whether the actor holds a death's token.
  bool holds_token(std::int32_t unit) { return on_stage(unit) && !impl.find_actor(unit)->keep.empty(); }

  std::vector<std::string> labels()
  {
    std::vector<std::string> out;
    for (const auto& request : events.requests) out.push_back(request->label);
    return out;
  }

  // Tells the scripts of every queued event, as the battle would.
  void serve_events()
  {
    for (const auto& request : events.requests)
      if (request->before) request->before();
    events.requests.clear();
  }
};

TEST_F(Deaths, TheReasonPicksTheMotionAndTheScriptEvent)
{
  struct row_t {
    const char* name;
    std::int32_t reason;
    bool no_event;
    bool instant;
    bool result;
    bool motion;
    const char* label;
    int script_result;
  };
  // Reasons 0 and -1 ask for the kill label, 2, 3 and 4 for seize. BtlResult follows the result
  // flag for a kill, but the reason for a seizure: 2 with a result gives 0, 4 without one gives 1.
  // A null label means that no event is expected, so script_result is not read.
  const row_t rows[] = {
      {"killed", 0, false, false, true, true, "kill", 1},
      {"killed without result", -1, false, false, false, true, "kill", 0},
      {"seized", 2, false, false, true, true, "seize", 0},
      {"seized with effect", 4, false, false, false, true, "seize", 1},
      {"no motion keeps the event", 3, false, false, true, false, "seize", 0},
      {"no event", 0, true, false, false, true, nullptr, -1},
      {"instant: nothing but the end", 0, false, true, true, false, nullptr, -1},
  };
  std::int32_t unit = 3;
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    // Neither 0 nor 1, so that a result left by an earlier row cannot pass for a new one.
    SetScriptVariable("BtlResult", -1);
    run(std::make_shared<act::dead_to_hide_t>(unit, kNoWait, tobiro::h_rect_t<int>{1, 1, 2, 2}, row.no_event,
                                              row.result, row.instant, row.reason));
    frames(2);
    EXPECT_EQ(holds_token(unit), row.motion);
    if (row.label) {
      EXPECT_EQ(labels(), std::vector<std::string>{row.label});
      frames(20);
      EXPECT_TRUE(on_stage(unit)) << "the actor waits for the scripts";
      serve_events();
      EXPECT_EQ(GetScriptVariable("BtlParam"), kNoWait);
      EXPECT_EQ(GetScriptVariable("BtlResult"), row.script_result);
    } else {
      EXPECT_TRUE(labels().empty());
    }
    frames(20);
    EXPECT_FALSE(on_stage(unit)) << "dead at the end";
    ++unit;
  }
}

TEST_F(Deaths, TheRecordDecidesHowLongTheMotionIsAwaited)
{
  // A sprite actor's death motion has no length, so a waiting death is
  // held half a second and a short one not at all.
  struct row_t {
    std::int32_t kind;
    int gone_after;
  };
  // The waiting kind stands 31 - 16 = 15 frames longer, which is half a second at 30 frames a
  // second. Kind 999 is not in the written table and must behave like a kind without flags.
  const row_t rows[] = {{kWaits, 31}, {kShortWait, 16}, {kNoWait, 16}, {999, 16}};
  std::int32_t unit = 3;
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.kind);
    // The event is turned off, since an unanswered request would hold the actor and spoil the
    // count.
    run(std::make_shared<act::dead_to_hide_t>(unit, row.kind, tobiro::h_rect_t<int>{}, true, false, false, 0));
    int frame = 0;
    while (on_stage(unit) && frame < 60) {
      frames(1);
      ++frame;
    }
    EXPECT_GE(frame, row.gone_after - 2);
    EXPECT_LE(frame, row.gone_after + 2);
    ++unit;
  }
}

TEST_F(Deaths, QuietDeathsAndTheDeathMotionAlone)
{
  run(std::make_shared<act::dead_anime_t>(3, 0.0));
  run(std::make_shared<act::dead_to_hide_like_t>(4, kWaits, false, 0.2));
  run(std::make_shared<act::dead_to_hide_like_t>(5, kWaits, true, 0.0));
  frames(2);
  EXPECT_TRUE(holds_token(3)) << "the death motion's token";
  EXPECT_FALSE(holds_token(4)) << "a quiet death shows no motion";
  EXPECT_FALSE(on_stage(5)) << "an instant quiet death does not wait";
  frames(40);
  EXPECT_TRUE(on_stage(3)) << "the motion alone never turns the actor dead";
  EXPECT_FALSE(on_stage(4));
  EXPECT_TRUE(labels().empty());
}

TEST_F(Deaths, AnActionsDeathAtItsLastPoint)
{
  // The tracks hang on a start node that is not in the driver yet, so both deaths can be set up
  // before any time runs; pushing the node below starts the clock.
  auto start = std::make_shared<tobiro::driver::dummy_t>();
  act::action_waits_t tracks = act::make_tracks(stage, start);
  act::timing_record_t timing;
  timing.t8 = 0.5;
  act::dead_to_hide_like_so plain(3, kNoWait, false, false);
  act::dead_to_hide_like_so animated(4, kNoWait, true, false);
  play_suborder(plain, stage, tracks, timing);
  play_suborder(animated, stage, tracks, timing);
  EXPECT_EQ(tracks.cue_waits.waits.size(), 1u);
  stage.driver()->push(std::shared_ptr<tobiro::driver::node_t>(start));
  // t8 = 0.5 s is 15 frames: after 10 both still stand, after 18 the animated one has its motion's
  // token, and 38 leave time for both to go.
  frames(10);
  EXPECT_TRUE(on_stage(3) && on_stage(4)) << "not before the last point";
  frames(8);
  EXPECT_FALSE(holds_token(3)) << "no token without animation";
  EXPECT_TRUE(holds_token(4));
  frames(20);
  EXPECT_FALSE(on_stage(3) || on_stage(4));
}

// The battle script, as the bridge calls it: it notes each label with the
// result the battle handed over and whether the unit's actor still stood.
struct script_call_t {
  std::string label;
  int result = 0;
  bool actor_stood = false;
};
// Shared with the script engine below, which is handed a label and so cannot find the stage
// itself. The fixture resets the list and the stage pointer for each test; a test that reads
// actor_stood sets script_unit before it plays.
std::vector<script_call_t> script_calls;
tobiro::Interface::implement_t* script_stage = nullptr;
std::int32_t script_unit = 0;

struct battle_script_t : tobiro::core::null_scenario_engine_t {
  bool call_script_entry(const std::u16string&, std::string_view label) override
  {
    script_calls.push_back(
        {std::string(label), GetScriptVariable("BtlResult"), script_stage->actors.count(script_unit) != 0});
    return false;
  }
};

class ScriptedDeaths : public Deaths {
 protected:
  ScriptedDeaths()
  {
    script_calls.clear();
    script_stage = &impl;
    events.default_script = u"battle";
  }
  battle_script_t battle_script;
  // Declared after battle_script, so it is destroyed first and the engine it refers to outlives
  // it.
  const scoped_install<tobiro::core::scenario_engine_t> installed_script{tobiro::core::scenario_engine(),
                                                                         battle_script};

  // Frames as the battle runs them: the bridge serves the script events
  // before the stage's chains advance. Each line is a frame with what
  // happened on it.
  std::vector<std::string> play(std::vector<std::shared_ptr<act::order_t>> orders, int count)
  {
    std::vector<std::string> trace;
    act::run_orders(&stage, orders);
    std::map<std::int32_t, bool> stood;
    for (int i = 0; i < count; ++i) {
      const std::size_t calls = script_calls.size();
      events.run_requests();
      frames(1);
      for (std::size_t n = calls; n < script_calls.size(); ++n)
        trace.push_back(std::to_string(i) + " " + script_calls[n].label + " " + std::to_string(script_calls[n].result));
      for (std::int32_t unit = 3; unit <= 9; ++unit) {
        // Compares with the frame before, so a death is reported once, on the frame the actor
        // goes. A unit missing from the first frame on gives no line.
        if (stood.contains(unit) && stood[unit] && !on_stage(unit))
          trace.push_back(std::to_string(i) + " dead " + std::to_string(unit));
        stood[unit] = on_stage(unit);
      }
    }
    return trace;
  }
};

TEST_F(ScriptedDeaths, TheKillLabelRunsBeforeTheActorTurnsDead)
{
  script_unit = 5;
  const auto trace =
      play({std::make_shared<act::dead_to_hide_t>(5, kWaits, tobiro::h_rect_t<int>{}, false, true, false, 0)}, 40);
  ASSERT_EQ(script_calls.size(), 1u);
  EXPECT_EQ(script_calls[0].label, "kill");
  EXPECT_EQ(script_calls[0].result, 1) << "the result was handed over before the call";
  EXPECT_TRUE(script_calls[0].actor_stood);
  EXPECT_FALSE(on_stage(5));
  // One line for the call and one for the death. stoi reads the frame number in front, and the
  // strict comparison wants the call on an earlier frame.
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_LT(std::stoi(trace[0]), std::stoi(trace[1]));
}

TEST_F(ScriptedDeaths, SameOrdersAndSeedGiveTheSameTraceAndVariables)
{
  // Puts back what a run could leave behind: the random state and both variables before it, the
  // actors of units 3 to 6 after it.
  const auto run = [&] {
    xorshift128_global() = {1, 2, 3, 4};
    SetScriptVariable("BtlParam", 0);
    SetScriptVariable("BtlResult", -1);
    std::vector<std::shared_ptr<act::order_t>> orders{
        std::make_shared<act::dead_to_hide_t>(3, kWaits, tobiro::h_rect_t<int>{}, false, true, false, 0),
        std::make_shared<act::dead_to_hide_t>(4, kShortWait, tobiro::h_rect_t<int>{}, false, false, false, 4),
        std::make_shared<act::dead_to_hide_like_t>(5, kNoWait, false, 0.3),
        std::make_shared<act::dead_anime_t>(6, 0.1),
    };
    auto trace = play(std::move(orders), 60);
    trace.push_back("BtlParam " + std::to_string(GetScriptVariable("BtlParam")));
    trace.push_back("BtlResult " + std::to_string(GetScriptVariable("BtlResult")));
    for (std::int32_t unit = 3; unit <= 6; ++unit) {
      impl.erase_actor(unit);
      add_actor(unit, 0.0f, 0.0f, 0.0f);
    }
    return trace;
  };
  const std::vector<std::string> first = run();
  // Two script calls, the deaths of units 3, 4 and 5, and two variables make 7; unit 6 plays the
  // motion alone and never dies.
  EXPECT_EQ(first.size(), 7u);
  EXPECT_EQ(run(), first);
}

}  // namespace
