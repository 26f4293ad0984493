/*
 * Steps mode cores through frames and compares the step lengths and input records they hand out
 * with expected ones. Around that it checks the letterbox bars, boosting, timers, settings
 * watchers, the skip keys, the release of owned nodes and the calls into a 3D layer and a scenario
 * bridge. A new core's first step is zero, so tests that measure a step spend one frame first.
 * Keys set in input_ stay down until the test clears them.
 */
#include "core_fixture.h"
#include "runtime/three_d.h"

#include "runtime/skip_input.h"
#include "platform/input/virtual_keys.h"
#include "platform/window_messages.h"
#include "shell/main_thread_requests.h"

#include <cfloat>
#include <cmath>

using namespace tobiro;

// A viewport from 160 to 1120 in a 1280 wide buffer leaves the bars 0 to 160 and 1120 to 1280; one
// that is too low gives bars above and below instead. An exact fit still succeeds, with two empty
// bars, while a viewport reaching outside the buffer is refused.
TEST(Letterbox, BarsOfTheViewportInsideTheBackBuffer)
{
  struct row {
    RECT viewport;
    int32_t width, height;
    bool made;
    RECT first, second;
  } rows[] = {
      {{160, 0, 1120, 540}, 1280, 540, true, {0, 0, 160, 540}, {1120, 0, 1280, 540}},
      {{0, 90, 1280, 810}, 1280, 900, true, {0, 0, 1280, 90}, {0, 810, 1280, 900}},
      {{0, 0, 1280, 720}, 1280, 720, true, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {{-10, -10, 1300, 740}, 1280, 720, false, {}, {}},
  };
  for (const row& r : rows) {
    RECT bars[2];
    ASSERT_EQ(core::letterbox_bars(r.viewport, r.width, r.height, bars), r.made);
    // After a refusal the bars have no expected content, so they are not compared.
    if (!r.made) continue;
    EXPECT_EQ(bars[0].left, r.first.left);
    EXPECT_EQ(bars[0].bottom, r.first.bottom);
    EXPECT_EQ(bars[0].right, r.first.right);
    EXPECT_EQ(bars[1].left, r.second.left);
    EXPECT_EQ(bars[1].top, r.second.top);
    EXPECT_EQ(bars[1].right, r.second.right);
  }
}

// The time passed to the first frame is dropped for both the step and input_dt; the second frame
// keeps its 0.016.
TEST_F(CoreFixture, TheFirstStepIsZeroAndTheNextKeepsItsTime)
{
  host p;
  auto core = make_core();
  frame(*core, p, 0.016);
  frame(*core, p, 0.016);
  ASSERT_EQ(rec->steps.size(), 2u);
  EXPECT_EQ(rec->steps[0], 0.0);
  EXPECT_EQ(rec->records[0].input_dt, 0.0);
  EXPECT_EQ(rec->steps[1], 0.016);
  EXPECT_TRUE(rec->records[1].live);
  EXPECT_TRUE(rec->records[1].accept);
}

// Boosting multiplies the frame time by the factor 5: 1/30 s becomes 1/6 s, which a live booster
// cuts into ten steps of 1/60 s and which otherwise stays one step. Unboosted, 0.01 s with a
// booster becomes two steps of 0.005 under vertical sync, or one whole step followed by one of
// DBL_MIN without it.
TEST_F(CoreFixture, FastForwardSubStepsAndExtraSteps)
{
  struct row {
    const char* name;
    bool vsync;
    bool booster;
    bool skip;
    double dt;
    std::vector<double> steps;
  } rows[] = {
      {"boosted frame of 1/30 s cut into 1/60 s", true, true, true, 1.0 / 30, std::vector<double>(10, 1.0 / 60)},
      {"without a booster one step of 1/6 s", true, false, true, 1.0 / 30, {5.0 / 30}},
      {"vertical sync on: at least two halves", true, true, false, 0.01, {0.005, 0.005}},
      {"vertical sync off: one step and an extra one", false, true, false, 0.01, {0.01, DBL_MIN}},
  };
  for (const row& r : rows) {
    settings::Vsync = r.vsync ? 1 : 0;
    host p;
    auto core = make_core();
    // Uses up the zero first step, which would otherwise be the one measured.
    frame(*core, p, 0.01);
    if (r.booster) core->start_booster(10.0);
    input_.keys[vk::LCONTROL] = r.skip ? 0x80 : 0;
    rec->steps.clear();
    frame(*core, p, r.dt);
    ASSERT_EQ(rec->steps.size(), r.steps.size()) << r.name;
    for (std::size_t i = 0; i < r.steps.size(); ++i) EXPECT_DOUBLE_EQ(rec->steps[i], r.steps[i]) << r.name << " " << i;
    EXPECT_EQ(core->boosted, r.skip) << r.name;
    input_.keys[vk::LCONTROL] = 0;
  }
}

// The core holds the blocker weakly, so boosting stays off just while the test owns it. Once
// released, 0.02 s times 5 gives steps of 0.1, and the change is reported once although two frames
// are boosted.
TEST_F(CoreFixture, BoostIsBlockedByALiveBlockerAndOnlyForTheTopProcess)
{
  host p;
  auto core = make_core();
  frame(*core, p, 0.01);
  input_.keys[vk::RCONTROL] = 0x80;
  auto blocker = std::make_shared<int>(0);
  core->keep_weak(blocker);
  frame(*core, p, 0.02);
  frame(*core, p, 0.02);
  EXPECT_DOUBLE_EQ(rec->steps.back(), 0.02);
  EXPECT_TRUE(core->boost_changes.empty());
  blocker.reset();
  frame(*core, p, 0.02);
  frame(*core, p, 0.02);
  EXPECT_DOUBLE_EQ(rec->steps.back(), 0.1);
  EXPECT_EQ(core->boost_changes, std::vector<bool>{true});

  // A newly made process lies above p, which ends the boost although the key is still down.
  host above("Above");
  frame(*core, p, 0.02);
  EXPECT_DOUBLE_EQ(rec->steps.back(), 0.02);
  EXPECT_FALSE(rec->records.back().on_top);
  EXPECT_EQ(core->boost_changes, (std::vector<bool>{true, false}));
  input_.keys[vk::RCONTROL] = 0;
}

TEST_F(CoreFixture, BoosterStartsExtendAndRunOut)
{
  host p;
  auto core = make_core();
  core->start_booster(1.2);
  auto booster = core->booster.lock();
  struct row {
    double start;
    double expect;
  } rows[] = {{0.5, 1.2}, {2.0, 2.0}, {-1.0, 2.0}};
  for (const row& r : rows) {
    core->start_booster(r.start);
    EXPECT_EQ(core->booster.lock(), booster);
    EXPECT_DOUBLE_EQ(booster->remaining, r.expect);
  }
  booster->remaining = 0.05;
  // The test's own reference has to go, or the booster could not expire below.
  booster.reset();
  // This first step is zero and takes nothing from the 0.05 s left.
  frame(*core, p, 0.01);
  frame(*core, p, 1.0 / 15);  // four sub-steps of 1/60 s use it up
  EXPECT_EQ(rec->steps.size(), 5u);
  EXPECT_FALSE(core->booster.expired());  // kept for one frame in the graveyard
  EXPECT_EQ(core->booster.lock()->owner(), nullptr);
  frame(*core, p, 1.0 / 15);
  EXPECT_TRUE(core->booster.expired());
  EXPECT_EQ(rec->steps.size(), 6u);
}

// A timer that runs out is marked with NaN and keeps its object until the next advance erases the
// entry. It runs out in the very first frame, although the step given to advancers there is zero.
TEST_F(CoreFixture, AFinishedTimerIsErasedAtTheNextAdvance)
{
  host p;
  auto core = make_core();
  auto held = std::make_shared<int>(7);
  std::weak_ptr<int> watch = held;
  // Moving the pointer in makes the timer the sole owner, so watch shows when the entry lets go.
  core->timers.push_back({0.1, std::move(held)});
  frame(*core, p, 0.2);
  ASSERT_EQ(core->timers.size(), 1u);
  EXPECT_TRUE(std::isnan(core->timers[0].remaining));
  EXPECT_FALSE(watch.expired());
  frame(*core, p, 0.2);
  EXPECT_TRUE(core->timers.empty());
  EXPECT_TRUE(watch.expired());
}

// A deactivation message makes one record inactive, and the next follows the system's answer
// again. After an activation, frames of 0.1 s are refused three times and the fourth is accepted.
TEST_F(CoreFixture, InputStaysQuietAfterReactivationAndOneRecordIsInactive)
{
  host p;
  auto core = make_core();
  frame(*core, p, 0.01);
  core->on_message(nullptr, WM_ACTIVATE, 0);
  frame(*core, p, 0.1);
  EXPECT_FALSE(rec->records.back().window_active);  // the system still says active
  frame(*core, p, 0.1);
  EXPECT_TRUE(rec->records.back().window_active);
  EXPECT_TRUE(rec->records.back().accept);

  core->on_message(nullptr, WM_ACTIVATE, 1);
  std::vector<bool> accepted;
  for (int i = 0; i < 4; ++i) {
    frame(*core, p, 0.1);
    accepted.push_back(rec->records.back().accept);
  }
  EXPECT_EQ(accepted, (std::vector<bool>{false, false, false, true}));
}

// accept needs a new poll, live needs a core that is not held, and enabled fails for an inactive
// window under PauseInactive or for an open dialog box.
TEST_F(CoreFixture, InputIsNotAcceptedWithoutAPollOrWhenHeldOrInactive)
{
  host p;
  auto core = make_core();
  frame(*core, p, 0.01);
  core->advance(p, false, 0.01);  // no poll since the last record
  EXPECT_FALSE(rec->records.back().accept);
  EXPECT_TRUE(rec->records.back().live);
  frame(*core, p, 0.01, true);
  EXPECT_FALSE(rec->records.back().live);
  EXPECT_EQ(rec->records.back().input_dt, 0.0);

  settings::PauseInactive = 1;
  window_active = false;
  frame(*core, p, 0.01);
  EXPECT_FALSE(rec->records.back().enabled);
  settings::PauseInactive = 0;
  window_active = true;
  ++dialog_box_depth;
  frame(*core, p, 0.01);
  EXPECT_FALSE(rec->records.back().enabled);
  // The counter is not part of the fixture, so it has to be brought back for later tests.
  --dialog_box_depth;
}

// The swallow comes from inside an inputter, while the record is being handed round, and must
// change that same record. Once the advance is over no record is current.
TEST_F(CoreFixture, SwallowingInputDuringAnAdvanceRefusesTheRecordAtOnce)
{
  host p;
  auto core = make_core();
  frame(*core, p, 0.01);
  struct swallower : inputter::node_t {
    core::core_t* core = nullptr;
    void input(inputter::state_t& s) override
    {
      core->swallow_input();
      accepted = s.accept;
    }
    // Starts as true, so the test also fails if input is never called.
    bool accepted = true;
  };
  auto s = std::make_shared<swallower>();
  s->core = core.get();
  core->inputters.add(s);
  frame(*core, p, 0.1);
  EXPECT_FALSE(s->accepted);
  EXPECT_EQ(core->state_maker->current, nullptr);
}

// Watchers run in the order they were added: the first message logs abc, and after b's token is
// dropped the second logs ac.
TEST_F(CoreFixture, SettingsWatchersRunWhileTheirTokensLive)
{
  host p;
  auto core = make_core();
  std::string log;
  auto a = core->watch_settings([&] { log += "a"; });
  auto b = core->watch_settings([&] { log += "b"; });
  auto c = core->watch_settings([&] { log += "c"; });
  EXPECT_TRUE(core->on_message(nullptr, WM_SETTINGS_CHANGED, 0));
  b.reset();
  core->on_message(nullptr, WM_SETTINGS_CHANGED, 0);
  EXPECT_EQ(log, "abcac");
}

// Without a binding, control and pad button 2 skip. A binding replaces both, and its shift key
// also matches the other shift. Its button 3 counts from one and is rgbButtons[2].
TEST_F(CoreFixture, SkipInputFollowsTheTopBinding)
{
  static const core::key_binding_t binding{vk::LSHIFT, 3};
  struct row {
    const char* name;
    int key;
    int button;
    bool bound;
    bool expect;
  } rows[] = {
      {"unbound: control", vk::LCONTROL, -1, false, true},        {"unbound: pad button 2", 0, 1, false, true},
      {"unbound: shift", vk::LSHIFT, -1, false, false},           {"bound key", vk::LSHIFT, -1, true, true},
      {"bound key's twin", vk::RSHIFT, -1, true, true},           {"bound button", 0, 2, true, true},
      {"control no longer skips", vk::LCONTROL, -1, true, false},
  };
  for (const row& r : rows) {
    if (r.bound) core::key_binding_stack.push_back({1, &binding});
    if (r.key) input_.keys[r.key] = 0x80;
    if (r.button >= 0) input_.pad.js.rgbButtons[r.button] = 0x80;
    EXPECT_EQ(core::skip_input_state(), r.expect) << r.name;
    // The rows share the keys, the pad and the binding stack, so each row undoes what it set.
    if (r.key) input_.keys[r.key] = 0;
    if (r.button >= 0) input_.pad.js.rgbButtons[r.button] = 0;
    if (r.bound) core::key_binding_stack.pop_back();
  }
}

TEST_F(CoreFixture, NodesReleasedWithTheCoreAreToldInOrder)
{
  struct last_words : suicider::node_t, suicider::has_on_suicide {
    void on_suicide(bool all) override { log->push_back(all ? 'A' : 'x'); }
    std::string* log;
  };
  // Declared outside the block because the nodes write to it while the core is being released.
  std::string log;
  {
    host p;
    auto core = make_core();
    for (int i = 0; i < 2; ++i) {
      auto n = std::make_shared<last_words>();
      n->log = &log;
      // From here the core's list keeps the node alive; the local pointer ends with the loop pass.
      suicider::own(core->owned, n);
    }
  }
  EXPECT_EQ(log, "AA");
}

namespace {

// Marks where the 3D passes fall among the 2D nodes.
struct pass_mark : render::node_t {
  explicit pass_mark(std::string& log_) : log(log_) {}
  void render(const render::render_pass_t& pass) override
  {
    if (pass.pass == 2) log += "| ";
  }
  std::string& log;
};

// A bridge steered by the test: prelude's result takes over the input, and step's result ends the
// advance. The first step makes a token that keeps the core busy until the test drops it.
struct fake_bridge : core::has_adv_t {
  bool prelude(CProcess&, core::busy_list_t&, bool) override { return take_over; }
  bool step(CProcess&, const inputter::state_t&, core::busy_list_t& busy) override
  {
    ++steps;
    if (!token) {
      token = std::make_shared<int>(1);
      busy.add(token);
    }
    return stop;
  }
  void draw(CProcess&, core::busy_list_t&) override { ++draws; }
  bool take_over = false;
  bool stop = false;
  int steps = 0;
  int draws = 0;
  std::shared_ptr<int> token;
};

// Passes the layer and bridge on as raw pointers, so a test declares them before the core and they
// outlive it.
struct linked_core : core::core_t {
  linked_core(const std::shared_ptr<linked_core>& self, core::has_3d_t* layer, core::has_adv_t* bridge)
      : core_t(self, layer, bridge)
  {
  }
};

struct named_mark : draw::node_t {
  named_mark(int32_t priority_, std::string& log_) : draw::node_t(priority_, 0.0f), log(log_) {}
  void draw(const draw::draw_state_t&) override { log += std::to_string(priority) + " "; }
  std::string& log;
};

}  // namespace

// Negative priorities draw before the 3D passes and the others after them, so the bar falls
// between -3 and 0 whatever the order of adding.
TEST_F(CoreFixture, AThreeDLayerDrawsTheNodesInItsTwoBands)
{
  host p;
  core::has_3d_t layer;
  auto core = pre_shared::make<linked_core>(&layer, nullptr);
  std::string log;
  std::vector<std::shared_ptr<named_mark>> marks;
  for (int32_t priority : {5, -3, 0, INT32_MIN}) {
    marks.push_back(std::make_shared<named_mark>(priority, log));
    core->draw_nodes.add(marks.back());
  }
  auto mark = std::make_shared<pass_mark>(log);
  layer.renders->add(mark);
  core->activate();
  EXPECT_EQ(layer.owner, core.get());
  core->draw(p);
  EXPECT_EQ(log, "-2147483648 -3 | 0 5 ");
}

TEST_F(CoreFixture, TheScenarioBridgeCanTakeOverTheInputAndStopTheAdvance)
{
  host p;
  fake_bridge bridge;
  auto core = pre_shared::make<linked_core>(nullptr, &bridge);
  auto r = std::make_shared<recorder>();
  core->inputters.add(r);
  frame(*core, p, 0.01);
  frame(*core, p, 0.01);
  EXPECT_TRUE(r->records.back().live);
  EXPECT_EQ(bridge.steps, 2);
  EXPECT_TRUE(core->draw(p)) << "the bridge's token keeps the core busy";
  EXPECT_EQ(bridge.draws, 1);

  // A frame taken over is not live, yet it is not marked as held either.
  bridge.take_over = true;
  frame(*core, p, 0.01);
  EXPECT_FALSE(r->records.back().live);
  EXPECT_FALSE(r->records.back().hold);

  // A stopping step ends the advance before the extra steps a node asked for.
  bridge.take_over = false;
  bridge.stop = true;
  core->step_request = true;
  auto asker = std::make_shared<recorder>();
  // Asks anew in every advance, so the single recorded step shows that the stop wins. Capturing by
  // reference keeps the node from owning the core.
  asker->on_advance = [&] { core->step_request = true; };
  core->advancers.add(asker);
  frame(*core, p, 0.01);
  EXPECT_EQ(asker->steps.size(), 1u);
  bridge.token.reset();
  EXPECT_FALSE(core->draw(p));
}
