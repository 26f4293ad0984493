// The stage's place in a frame, its commands and its waits.
#include <cmath>
#include <limits>

#include "battle/kit/stage_kit.h"
#include "battle/stage/command_nodes.h"
#include "runtime/draw.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;
using battle_kit::StageFixture;

using StageFrames = StageFixture;

// A chain that waits for the next drive of its container, then traces.
std::shared_ptr<driver::node_t> traced_after_drive(interface_t& stage, std::vector<std::string>& trace,
                                                   std::string name)
{
  auto start = std::make_shared<driver::dummy_t>();
  // The trace is captured by reference and must outlive the chain; the name is copied.
  start->push(stage.callback_function([&trace, name] { trace.push_back(name); }));
  // Returns the head of the chain, since pushing that is what brings the callback along.
  return start;
}

// An order-0 node that notes where the camera looks when it is advanced.
struct camera_probe_t : advancer::node_t {
  // Keeps references only, so the trace and the view must outlive the probe.
  camera_probe_t(std::vector<std::string>& trace_, core::field_view_t& view_) : trace(trace_), view(view_) {}
  void advance(const inputter::state_t&) override
  {
    trace.push_back("order 0 sees x " + std::to_string(int(view.camera_target->target_x)));
  }
  std::vector<std::string>& trace;
  core::field_view_t& view;
};

TEST_F(StageFrames, DriversThenDrivenWaitsThenOrderZeroThenTheCamera)
{
  std::vector<std::string> trace;
  auto actor = add_actor(7, 0, 0, 0);
  // The regarded actor starts at x 0 and is moved to 30 by the first driver, so the x that the
  // probe notes shows whether the camera step has already run.
  impl.regard(7);
  auto probe = std::make_shared<camera_probe_t>(trace, view);
  core->advancers.add(probe);
  // Pushed first, the second driver's chain still runs after the first's.
  stage.driver()->push(traced_after_drive(stage, trace, "second"));
  auto first = std::make_shared<driver::dummy_t>();
  first->push(stage.callback_function([&] {
    trace.push_back("first");
    actor->set_position(D3DXVECTOR3(30.0f, 0.0f, 0.0f));
  }));
  stage.first_driver()->push(first);
  stage.wait_drive([&] { trace.push_back("drive"); });

  frame();
  // The actor is at 30 by the time the probe runs, but the camera target still reads 0: order 0
  // comes before the camera step.
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "drive", "order 0 sees x 0"}));
  // The camera step came last, in the same frame.
  EXPECT_FLOAT_EQ(view.camera_target->target_x, 30.0f);
}

TEST_F(StageFrames, DrivenWaitHoldsWhileTheFirstDriverIsBusy)
{
  int calls = 0;
  // The baseline for the two waits made below; the count must return to it once both have ended.
  const std::size_t owned = core->owned.size();
  auto wait = std::make_shared<wait_time_t>(&impl, 0.1);
  stage.first_driver()->push(wait);
  stage.wait_drive([&] { ++calls; });
  // An empty function is accepted and makes a wait like any other, which is why two more nodes are
  // owned.
  stage.wait_drive({});
  EXPECT_EQ(core->owned.size(), owned + 2);
  EXPECT_TRUE(core->busy.tidy());
  frame(0.05);
  frame(0.05);  // the wait ends in this frame's order-0 pass, after the driven waits
  EXPECT_EQ(calls, 0);
  // The first driver is free from the start of this frame, so the driven waits run now, one frame
  // after the timed wait ended.
  frame(0.05);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(core->owned.size(), owned);
  EXPECT_FALSE(core->busy.tidy());
}

TEST_F(StageFrames, TenCallbacksPushedAsANewChainRunInsideThePush)
{
  std::vector<int> ran;
  auto head = stage.callback_function([&] { ran.push_back(0); });
  std::shared_ptr<driver::node_t> tail = head;
  // Pushing returns the node just pushed, so each callback hangs on the one before and the order
  // is fixed. The index is copied because the loop variable changes.
  for (int i = 1; i < 10; ++i) tail = tail->push(stage.callback_function([&ran, i] { ran.push_back(i); }));
  stage.driver()->push(head);
  // No frame has passed: each callback finishes as it starts and lets the next one start inside
  // the same push.
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(tail->finished());
}

TEST_F(StageFrames, TimedWaitCountsRunningFramesOnly)
{
  // Each frame that is not paused lasts 0.25 s. In the first case two such frames make up the half
  // second, with the pauses between adding nothing. In the last, the two untimed frames do not
  // count, and the third alone fills the 0.25 s.
  struct Case {
    const char* name;
    double seconds;
    bool while_running;
    std::vector<int> frames;  // 1 running and timed, 0 paused, 2 running but not timed
    std::vector<bool> finished_after;
  } cases[] = {
      {"half a second around a pause", 0.5, true, {1, 0, 0, 1}, {false, false, false, true}},
      {"zero ends on the first running frame", 0.0, true, {0, 1}, {false, true}},
      {"not a number likewise", std::numeric_limits<double>::quiet_NaN(), true, {0, 1}, {false, true}},
      {"timed steps only", 0.25, false, {2, 2, 1}, {false, false, true}},
  };
  for (const Case& c : cases) {
    auto wait = std::make_shared<wait_time_t>(&impl, c.seconds, c.while_running);
    run(wait);
    // Holds for a wait of zero seconds too: starting it does not end it, a later running frame
    // does.
    EXPECT_FALSE(wait->finished()) << c.name << ": never inside its start";
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      if (c.frames[i] == 0) {
        // A full second, longer than each wait in the table, so a pause that counted would end it
        // early.
        paused_frame(1.0);
      } else {
        frame(0.25, true, c.frames[i] == 1);
      }
      EXPECT_EQ(wait->finished(), c.finished_after[i]) << c.name << ", frame " << i;
    }
  }
}

TEST_F(StageFrames, WatchesEndOnTheRunningFrameAfterTheirObjectsAreGone)
{
  auto token = std::make_shared<int>(0);
  auto watch = stage.wait_watch(token);
  // Watching nothing is allowed and ends on the first running frame, not at the start.
  auto empty_watch = stage.wait_watch({});
  run(watch);
  run(empty_watch);
  frame();
  EXPECT_FALSE(watch->finished());
  EXPECT_TRUE(empty_watch->finished());
  token.reset();
  // The object is already gone, but a paused frame does not look.
  paused_frame();
  EXPECT_FALSE(watch->finished());
  frame();
  EXPECT_TRUE(watch->finished());
}

TEST_F(StageFrames, AListWatchIsExaminedFromTheBack)
{
  auto front = std::make_shared<int>(0), back = std::make_shared<int>(1);
  // The only owner is a temporary, so this entry has expired before the watch is made.
  std::weak_ptr<const void> gone = std::make_shared<int>(2);
  auto watch = make_waits_watch(&impl, {gone, front, back});
  run(watch);
  // The entry at the back is still alive and stops the examination there, so the two expired
  // entries before it stay in the list.
  front.reset();
  frame();
  EXPECT_FALSE(watch->finished());
  EXPECT_EQ(watch->watched.size(), 3u);  // nothing in front of the live one was dropped
  back.reset();
  frame();
  EXPECT_TRUE(watch->finished());
}

TEST_F(StageFrames, TheLastOwnerReleasedByACallbackEndsItsWatch)
{
  auto token = std::make_shared<int>(0);
  auto watch = stage.wait_watch(token);
  run(watch);
  auto start = std::make_shared<driver::dummy_t>();
  // Moving the token makes the callback its last owner. The dummy in front delays the callback
  // until the frame drives it.
  start->push(stage.callback(std::move(token)));
  stage.first_driver()->push(start);
  frame();  // the callback runs in the first driver, the watch sees it in the same frame
  EXPECT_TRUE(watch->finished());
}

TEST_F(StageFrames, TheScriptEventWaitEndsOnATimedStepWithAnEmptyQueue)
{
  events.add_request({u"", "kill", nullptr, nullptr});
  auto wait = make_wait_adv(&impl);
  run(wait);
  frame();
  EXPECT_FALSE(wait->finished());
  events.requests.clear();
  // The queue is empty and the frame runs, but it is not a timed step, so the wait goes on.
  frame(1.0 / 30.0, true, false);
  EXPECT_FALSE(wait->finished());
  frame();
  EXPECT_TRUE(wait->finished());
}

// A wait that is also drawn.
struct drawn_wait_t : wait_time_t, draw::node_t {
  // Zero seconds, so the wait ends on the first running frame.
  explicit drawn_wait_t(implement_t* impl) : wait_time_t(impl, 0.0), draw::node_t(0, 0.0f) {}
  void draw(const draw::draw_state_t&) override {}
};

TEST_F(StageFrames, ASustainedCommandLeavesEveryContainerItJoined)
{
  auto wait = std::make_shared<drawn_wait_t>(&impl);
  run(wait);
  EXPECT_TRUE(registered(wait.get()));
  bool drawn = false;
  core->draw_nodes.for_each_entry(
      [&](auto& ptr, auto* raw) { drawn = drawn || (raw == wait.get() && !ptr.expired()); });
  EXPECT_TRUE(drawn);
  frame();
  ASSERT_TRUE(wait->finished());
  // The test still holds the wait, so it has left the containers because it finished, not because
  // it was destroyed.
  EXPECT_FALSE(registered(wait.get()));
  drawn = false;
  core->draw_nodes.for_each_entry(
      [&](auto& ptr, auto* raw) { drawn = drawn || (raw == wait.get() && !ptr.expired()); });
  EXPECT_FALSE(drawn);
}

TEST_F(StageFrames, ARelayStartsItsFollowersInTheSecondDriver)
{
  std::vector<std::string> trace;
  auto from = std::make_shared<driver::dummy_t>();
  stage.first_driver()->push(from);
  // The callback is pushed onto what the relay returns, not onto the dummy itself.
  relay_to_second_driver(stage, *from)->push(stage.callback_function([&] { trace.push_back("relayed"); }));
  EXPECT_TRUE(trace.empty());
  // One frame is enough, because the second driver runs after the first.
  frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"relayed"}));
}

}  // namespace
