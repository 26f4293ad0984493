// One frame of a battle stage with 40 actors (target: under 1 ms): each
// with a footer gauge and number, cycling condition icons, a smoke aura, a
// timed opacity and a wait in a driver chain, their puppets advanced and
// the overlays and hugs prepared for drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "backends/render_view_state.h"
#include "battle/kit/stage_kit.h"
#include "battle/stage/actor_records.h"
#include "battle/stage/overlays.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "runtime/core.h"
#include "runtime/draw.h"
#include "runtime/three_d.h"

namespace {

using namespace tobiro;

struct bench_core_t : core::core_t {
  bench_core_t(const std::shared_ptr<bench_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
};

void BM_FortyActorsOverlaysFrame(benchmark::State& state)
{
  battle_kit::use_kit_actor_records();
  core::has_3d_t layer;
  auto core = pre_shared::make<bench_core_t>(&layer);
  Interface::interface_t stage(*core, &layer, nullptr);
  std::vector<std::shared_ptr<Interface::actor_t>> actors;
  for (std::int32_t unit = 1; unit <= 40; ++unit) {
    auto init = std::make_shared<Interface::unit_actor_init_t>();
    init->unit = unit;
    init->actor_id = 1;
    init->marker_kind = 7;
    init->cell = {unit % 8, unit / 8};
    auto actor = stage.impl->add_actor(init);
    actor->set_footer_hp(0, 50.0 + unit, 100.0);
    actor->set_conditions({1, 2}, {{1, 1.0f, 1.0f}});
    actor->time_alpha(0.5, 1e9, 0.5, 0.5);
    stage.driver()->push(stage.make_wait_time(1e9));
    actors.push_back(actor);
  }
  inputter::state_t frame;
  frame.dt = frame.input_dt = 1.0 / 60.0;
  frame.live = frame.on_top = frame.enabled = true;
  for (auto _ : state) {
    core->inputters.input_pass(frame);
    core->advancers.advance_pass(frame);
    core->draw_nodes.prepare_pass(draw::top_level_state());
    layer.renders->prepare_pass(render::view_state);
  }
}
BENCHMARK(BM_FortyActorsOverlaysFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
