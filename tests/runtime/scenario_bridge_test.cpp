/*
 * Checks the bridge that queues script requests for a battle. A step runs them only with live
 * input and the battle on top of the process stack: the before callback, then the script call,
 * while the after callback is kept for a later live step or the bridge's end. A recording engine
 * notes the script calls and decides whether a script takes over, which is also what the step
 * returns. A busy token meanwhile keeps the core from counting as idle.
 */
#include "core_fixture.h"
#include "foundation/resource_paths.h"
#include "runtime/scenario_bridge.h"
#include "runtime/scenario_services.h"

#include <string>
#include <vector>

using namespace tobiro;

namespace {

// A scenario that records the scripts it is asked to call and answers
// whether each one took over.
struct recording_script : core::null_scenario_engine_t {
  bool call_script_entry(const std::u16string& path, std::string_view label) override
  {
    // Path and label are joined by an @, so an empty path gives @first. Copying char16_t units
    // into a std::string narrows each one, which suits the ASCII paths used here.
    calls.push_back(std::string(path.begin(), path.end()) + "@" + std::string(label));
    return take_over;
  }
  std::vector<std::string> calls;
  bool take_over = false;
  // Installs this object as the engine for its own lifetime. As the last member it is undone
  // before the recorded calls are destroyed.
  const scoped_install<core::scenario_engine_t> installed{core::scenario_engine(), *this};
};

class ScenarioBridge : public CoreFixture {
 protected:
  void SetUp() override
  {
    CoreFixture::SetUp();
    battle_core = make_core();
    // The bridge gets a raw pointer, so battle_core is declared before it and is destroyed after
    // it.
    bridge = std::make_unique<core::scenario_bridge_t>(battle_core.get());
    live.live = true;
  }

  core::scenario_bridge_t::request_t request(const char* label, const char* name)
  {
    return {u"", label, [this, name] { log += std::string("before ") + name + ";"; },
            [this, name] { log += std::string("after ") + name + ";"; }};
  }

  std::string log;  // outlives the bridge, whose end may still write to it
  recording_script script;
  std::shared_ptr<test_core> battle_core;
  std::unique_ptr<core::scenario_bridge_t> bridge;
  inputter::state_t live;
};

}  // namespace

TEST_F(ScenarioBridge, RequestsWaitUntilTheBattleIsLiveAndOnTop)
{
  host battle("Battle");
  // Held by pointer so that it can leave the stack in the middle of the test.
  auto script_process = std::make_unique<host>("Script");  // on top of the battle
  bridge->add_request(request("first", "a"));
  EXPECT_FALSE(bridge->step(battle, live, battle_core->busy));
  EXPECT_EQ(log, "");
  EXPECT_TRUE(bridge->busy_token);
  // A default state is not live, so being on top alone does not let the request run.
  inputter::state_t idle;
  script_process.reset();
  EXPECT_FALSE(bridge->step(battle, idle, battle_core->busy));
  EXPECT_EQ(log, "");
  EXPECT_FALSE(bridge->step(battle, live, battle_core->busy));
  EXPECT_EQ(log, "before a;");
  EXPECT_EQ(script.calls, std::vector<std::string>{"@first"});
}

TEST_F(ScenarioBridge, RequestsRunInOneStepAndOnlyTheLastAfterIsCalledAtTheNextLiveStep)
{
  host battle("Battle");
  bridge->add_request(request("one", "a"));
  bridge->add_request(request("two", "b"));
  EXPECT_FALSE(bridge->step(battle, live, battle_core->busy));
  EXPECT_EQ(log, "before a;before b;");
  EXPECT_EQ(script.calls.size(), 2u);
  inputter::state_t idle;
  bridge->step(battle, idle, battle_core->busy);
  EXPECT_EQ(log, "before a;before b;");
  bridge->step(battle, live, battle_core->busy);
  // The after of a never appears: the second request's callback took its place before a live step
  // came. The idle step in between did not use it up.
  EXPECT_EQ(log, "before a;before b;after b;");
  bridge->step(battle, live, battle_core->busy);
  EXPECT_EQ(log, "before a;before b;after b;");
}

TEST_F(ScenarioBridge, AScriptThatTakesOverStopsTheRunAndTheRestWait)
{
  host battle("Battle");
  script.take_over = true;
  bridge->add_request(request("one", "a"));
  bridge->add_request(request("two", "b"));
  // The first script takes over, so the step returns true with the second request still queued.
  // The next live step first calls the pending after a and then runs the second request.
  EXPECT_TRUE(bridge->step(battle, live, battle_core->busy));
  EXPECT_TRUE(bridge->script_called);
  EXPECT_EQ(bridge->requests.size(), 1u);
  script.take_over = false;
  EXPECT_FALSE(bridge->step(battle, live, battle_core->busy));
  EXPECT_EQ(log, "before a;after a;before b;");
  EXPECT_TRUE(bridge->requests.empty());
}

TEST_F(ScenarioBridge, FilesBecomeScriptPathsAndEmptyOnesTheDefaultScript)
{
  host battle("Battle");
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  bridge->default_script = u"script\\test.lua";
  bridge->add_request({u"", "a", nullptr, nullptr});
  bridge->add_request({u"event", "b", nullptr, nullptr});
  // Called directly, without the conditions a step checks. The requests carry null callbacks,
  // which have to be skipped.
  bridge->run_requests();
  ASSERT_EQ(script.calls.size(), 2u);
  EXPECT_EQ(script.calls[0], "script\\test.lua@a");
  EXPECT_NE(script.calls[1].find("event"), std::string::npos);
  EXPECT_NE(script.calls[1].find("@b"), std::string::npos);
}

TEST_F(ScenarioBridge, TheTokenHoldsTheCoreBusyUntilADrawOnTopAfterTheQueueEmptied)
{
  host battle("Battle");
  bridge->add_request(request("one", "a"));
  // The request is still queued, so this draw must not give up the token even though the battle is
  // on top.
  bridge->draw(battle, battle_core->busy);
  EXPECT_TRUE(battle_core->busy.tidy());
  bridge->step(battle, live, battle_core->busy);
  EXPECT_TRUE(bridge->busy_token);
  {
    host other("Other");
    // The queue is empty now, but another process is on top, so the token stays.
    bridge->draw(battle, battle_core->busy);
    EXPECT_TRUE(bridge->busy_token);
  }
  bridge->draw(battle, battle_core->busy);
  EXPECT_FALSE(bridge->busy_token);
  EXPECT_FALSE(battle_core->busy.tidy());
  EXPECT_DOUBLE_EQ(battle_core->state_maker->input_quiet, 0.25);
}

TEST_F(ScenarioBridge, DestroyingTheBridgeMakesThePendingCallOnce)
{
  host battle("Battle");
  bridge->add_request(request("one", "a"));
  bridge->step(battle, live, battle_core->busy);
  // The destructor makes the call itself, so the log it writes to must still exist.
  bridge.reset();
  EXPECT_EQ(log, "before a;after a;");
}
