// Commands on actors: instant ones on one unit, on a set and on a list,
// lasting ones with their start and end, the unit wait, the driver filters
// and the joins that wait for a unit's pending commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/kit/stage_kit.h"
#include "battle/stage/actor_commands.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

class ActorCommands : public battle_kit::StageFixture {};

// A lasting command that notes its start and end and ends when told.
struct probe_command_t : sustained_actor_command_t, advancer::node_t {
  // With follow false the command is registered with the stage and advances once a frame; with
  // true it is attached to the puppet's holder instead. The trace is held by reference and has to
  // outlive the command.
  probe_command_t(implement_t* impl_, std::int32_t unit_, bool follow, std::vector<std::string>& trace_)
      : sustained_actor_command_t(impl_, unit_, follow), trace(trace_)
  {
  }
  void advance(const inputter::state_t&) override { ++passes; }
  void on_actor_start(actor_t& a) override { trace.push_back("start " + std::to_string(a.unit)); }
  // The actor may be gone by the time the command ends, so null is a normal argument here and gets
  // its own entry.
  void on_actor_end(actor_t* a) override { trace.push_back(a ? "end " + std::to_string(a->unit) : "end null"); }
  void end() { finish(); }

  std::vector<std::string>& trace;
  int passes = 0;
};

TEST_F(ActorCommands, InstantCommandsLookTheirActorsUpWhenTheyRun)
{
  add_actor(3, 0, 0, 0);
  std::vector<std::int32_t> seen;
  const auto note = [&](actor_t& a) { seen.push_back(a.unit); };

  run(std::make_shared<actors_callback_t>(&impl, std::vector<std::int32_t>{9, 3, 3}, note));
  EXPECT_EQ(seen, (std::vector<std::int32_t>{3})) << "9 has no actor, 3 is visited once";
  seen.clear();
  // Built while unit 9 has no actor and run once it has one. Both units are visited, so the ids
  // are resolved at the run, not at construction. Unit 3 comes first although the list names 9
  // first: this command does not keep the given order.
  auto later = std::make_shared<actors_callback_t>(&impl, std::vector<std::int32_t>{9, 3}, note);
  add_actor(9, 0, 0, 0);
  run(later);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{3, 9}));

  seen.clear();
  auto one = std::make_shared<actor_callback_t>(&impl, 9, note);
  bool next_ran = false;
  one->push(stage.callback_function([&] { next_ran = true; }));
  // Erased between construction and run, so the lookup finds nothing. The callback is skipped, but
  // the command still finishes and lets its successor run.
  impl.erase_actor(9);
  run(one);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(next_ran) << "the chain goes on in the same call";
  // An empty callback is allowed even when the actor exists.
  run(std::make_shared<actor_callback_t>(&impl, 3, nullptr));

  std::vector<bool> present;
  // This command makes one call with the whole list instead of one call per actor. A missing actor
  // stays in its place as null, so 3, 5, 3 gives present, absent, present.
  run(std::make_shared<actor_block_callback_t>(&impl, std::vector<std::int32_t>{3, 5, 3},
                                               [&](const std::vector<std::shared_ptr<actor_t>>& list) {
                                                 for (const auto& a : list) present.push_back(a != nullptr);
                                               }));
  EXPECT_EQ(present, (std::vector<bool>{true, false, true})) << "ids as given, order and repeats kept";
}

TEST_F(ActorCommands, ALastingCommandStartsOnItsActorOrEndsAtOnce)
{
  std::vector<std::string> trace;
  // Unit 4 has no actor yet. The command finishes inside the run, gets an end call with null and
  // no start call, and is never left registered.
  auto lonely = std::make_shared<probe_command_t>(&impl, 4, false, trace);
  run(lonely);
  EXPECT_TRUE(lonely->finished());
  EXPECT_EQ(trace, (std::vector<std::string>{"end null"}));
  EXPECT_FALSE(registered(lonely.get()));

  trace.clear();
  auto actor = add_actor(4, 0, 0, 0);
  auto framed = std::make_shared<probe_command_t>(&impl, 4, false, trace);
  auto stepped = std::make_shared<probe_command_t>(&impl, 4, true, trace);
  run(framed);
  run(stepped);
  EXPECT_TRUE(registered(framed.get()));
  EXPECT_FALSE(registered(stepped.get())) << "it runs on the puppet's sub-steps";
  const auto& attached = actor->puppet->raw->holder->attached();
  ASSERT_FALSE(attached.empty());
  // The holder lists advancer nodes, and the probe has two bases, so it is compared through that
  // base, whose address may differ from that of the whole object.
  EXPECT_EQ(attached.back().lock().get(), static_cast<advancer::node_t*>(stepped.get()));
  frame();
  EXPECT_EQ(framed->passes, 1);
  // Both the stage's and the test's references have to go before the command ends; otherwise the
  // end call would still receive the actor. The stepped probe was not ended and adds nothing to
  // the trace.
  impl.erase_actor(4);
  actor.reset();
  framed->end();
  EXPECT_FALSE(registered(framed.get()));
  EXPECT_EQ(trace, (std::vector<std::string>{"start 4", "start 4", "end null"})) << "its actor went meanwhile";
}

TEST_F(ActorCommands, AUnitWaitEndsOnceTheWatchedObjectIsGoneEvenWhilePaused)
{
  add_actor(2, 0, 0, 0);
  auto watched = std::make_shared<int>(0);
  // The wait must only observe the object, since the reset below has to be able to destroy it.
  // Until then it counts as a pending command of unit 2, which is_actor_t reports.
  auto wait = std::make_shared<unit_wait_t>(&impl, 2, watched);
  run(wait);
  paused_frame();
  EXPECT_FALSE(wait->finished());
  EXPECT_TRUE(is_actor_t(2)(*wait)) << "the unit is busy";
  watched.reset();
  paused_frame();
  EXPECT_TRUE(wait->finished());
}

TEST_F(ActorCommands, FiltersMatchUnfinishedNodesOfTheirUnits)
{
  auto one = std::make_shared<actor_callback_t>(&impl, 4, nullptr);
  auto list = std::make_shared<actor_block_callback_t>(&impl, std::vector<std::int32_t>{7, 5}, nullptr);
  // Matches each filter in the table, whatever units it names, even though its watched pointer is
  // empty.
  auto odd = std::make_shared<odd_t>(&impl, std::weak_ptr<const void>());
  auto plain = stage.callback_function({});
  // A command matches when any of its ids is asked for: the list {7, 5} passes for unit 5. The id
  // 0 matches no unit command here, so the pair 0 and 0 lets only odd through, and 0 and 5 acts
  // like 5 alone. The plain callback belongs to no unit and never matches.
  const struct {
    const char* name;
    std::function<bool(const driver::node_t&)> filter;
    bool one, list, odd, plain;
  } cases[] = {
      {"unit 4", is_actor_t(4), true, false, true, false},
      {"unit 5", is_actor_t(5), false, true, true, false},
      {"units 0 and 0", is_actors_t(0, 0), false, false, true, false},
      {"units 0 and 5", is_actors_t(0, 5), false, true, true, false},
      {"units 9, 4", is_actors_t(std::vector<std::int32_t>{9, 4}), true, false, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.filter(*one), c.one) << c.name;
    EXPECT_EQ(c.filter(*list), c.list) << c.name;
    EXPECT_EQ(c.filter(*odd), c.odd) << c.name;
    EXPECT_EQ(c.filter(*plain), c.plain) << c.name;
  }
  run(one);
  // The same filter matched this command before it ran. Only unfinished commands count, and that
  // is what lets a join stop waiting.
  EXPECT_FALSE(is_actor_t(4)(*one)) << "finished";
}

TEST_F(ActorCommands, JoinsWaitForTheUnitsPendingCommands)
{
  add_actor(1, 0, 0, 0);
  std::vector<std::string> trace;
  bool free_ran = false;
  stage.after_unit(1)->push(stage.callback_function([&] { free_ran = true; }));
  frame();
  EXPECT_TRUE(free_ran) << "nothing pending: on the next drive";

  auto busy = std::make_shared<probe_command_t>(&impl, 1, false, trace);
  // The probe stays unfinished in the driver until it is told to end, which keeps unit 1 busy
  // across frames.
  stage.first_driver()->push(busy);
  bool after_busy = false, after_other = false;
  stage.after_unit(1)->push(stage.callback_function([&] { after_busy = true; }));
  // The 0 fills the unused half of the pair, so this join depends on unit 2 alone and is not held
  // up by the busy unit 1.
  stage.after_unit_pair(0, 2)->push(stage.callback_function([&] { after_other = true; }));
  frame();
  EXPECT_FALSE(after_busy);
  EXPECT_TRUE(after_other) << "unit 2 has nothing pending";
  // Ending only marks the command finished. The waiting callback runs in the next frame, when the
  // join looks again.
  busy->end();
  busy.reset();
  frame();
  EXPECT_TRUE(after_busy);
}

}  // namespace
