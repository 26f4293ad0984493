// The presentation builder: one action of 20 subjects and 10 sub-orders
// laid out on the stage (target: under 100 us); the frames after it run
// the driver graph empty, which the benchmark checks.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/act/action_presentation.h"
#include "battle/act/context.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/timed_suborders.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "battle/stage/stage_interface.h"
#include "runtime/three_d.h"

namespace {

using namespace tobiro;
namespace act = battle::act;

// pre_shared::make is called with the layer alone and supplies the pointer to the object itself as
// the first argument.
struct bench_core_t : core::core_t {
  bench_core_t(const std::shared_ptr<bench_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
};

std::shared_ptr<act::action_t> wide_action()
{
  auto action = std::make_shared<act::action_t>();
  action->motion_id = 0x23000001;
  action->user_id = 3;
  action->user_area = {3, 1, 4, 2};
  action->result = 2;
  // Targets 20 to 39 make the twenty subjects. Each fills one cell, 20 the one from (20, 4) to
  // (21, 5), and ends where it began.
  for (std::int32_t target = 20; target < 40; ++target) {
    auto subject = std::make_unique<act::subject_t>();
    subject->unit_id = target;
    subject->state = 2;
    subject->area = subject->area_end = {target, 4, target + 1, 5};
    // The figures agree with each other: 50 less 5 leaves 45, out of 50.
    subject->add_hp_change(-5.0, 0, 50.0, 45.0, 50.0);
    action->subjects.push_back(std::move(subject));
  }
  for (int i = 0; i < 10; ++i) action->push_suborder(std::make_unique<act::sound_so>(u"se001", 1.0f, i % 2 == 0));
  return action;
}

void BM_BuildOneAction(benchmark::State& state)
{
  core::has_3d_t layer;
  inputter::state_t frame;
  frame.dt = frame.input_dt = 1.0 / 30.0;
  frame.live = frame.enabled = frame.on_top = true;
  for (auto _ : state) {
    state.PauseTiming();
    // Everything is new in each pass, as the stage's drivers must start without work from an
    // earlier action.
    auto core = pre_shared::make<bench_core_t>(&layer);
    auto stage = std::make_unique<Interface::interface_t>(*core, &layer, nullptr);
    auto action = wide_action();
    auto context = std::make_unique<act::context_t>(stage.get());
    state.ResumeTiming();
    act::build_presentation(*action, *context);
    state.PauseTiming();
    context.reset();
    // 120 steps of 1/30 s play four seconds, in which both drivers have to run empty.
    for (int i = 0; i < 120; ++i) core->advancers.advance_pass(frame);
    if (!stage->driver()->idle() || !stage->first_driver()->idle())
      state.SkipWithError("the driver graph is not empty");
    action.reset();
    // The stage was built on the core, so it goes first.
    stage.reset();
    core.reset();
    // Restarts the clock so that the pause at the top of the next pass finds it running.
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildOneAction)->Unit(benchmark::kMicrosecond);

}  // namespace
