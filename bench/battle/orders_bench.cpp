// Presentation orders: one batch of 60 orders, 10 of them actions whose
// motion record holds 20 timed parts (target: under 2 ms), reading a
// btMotion document of 5,000 records (target: under 50 ms), playing 500
// orders of 50 units (target: under 1 ms) and one frame of the stage's
// driver with 2,000 live commands (target: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/act/motion_table.h"
#include "battle/act/run_orders.h"
#include "battle/act/toppable.h"
#include "battle/kit/stage_kit.h"
#include "battle/logic/actions/use_order.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"
#include "runtime/core.h"
#include "runtime/driver.h"

namespace {

using namespace tobiro;
namespace act = battle::act;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_object;

// Shared by the document and the orders: record i is stored under kMotion + i, so a document of
// one record already holds the motion that order_batch asks for.
constexpr std::int32_t kMotion = 0x23000001;

// pre_shared::make supplies the self pointer as the first argument, which is why callers pass only
// the layer.
struct bench_core_t : core::core_t {
  bench_core_t(const std::shared_ptr<bench_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
};

// Twenty parts over five time points: sounds, hit marks, a damage
// reaction, steps, voices and one-shot effects.
tv_array motion_record(std::int32_t number)
{
  tv_array record{tv(number), tv("attack")};
  const std::uint32_t anchors[] = {0x100, 0x200, 0x400, 0x1000, 0x800};
  // Each of the five passes adds one anchor pair and then four parts, which gives the twenty
  // parts.
  for (std::uint32_t anchor : anchors) {
    record.push_back(tv_array{tv(anchor), tv(0.1)});
    record.push_back(tv_array{tv(3u), tv("se001")});
    record.push_back(tv_array{tv(4u | 0x10000u), tv(52)});
    // The kind varies with the anchor: the 0x400 pass takes 2 here where the others take 17, and
    // on the next line the 0x100 pass takes 0x200001 where the others take 15.
    record.push_back(tv_array{tv(anchor == 0x400 ? 2u : 17u), tv(10)});
    record.push_back(tv_array{tv(anchor == 0x100 ? 0x200001u : 15u), tv(1.0f)});
  }
  return record;
}

std::vector<std::uint8_t> motion_document(int records)
{
  tv_object ids;
  // The key is the id in decimal text, so record 0 is found under "587202561". The record itself
  // sits one level deeper, under "0".
  for (int i = 0; i < records; ++i) ids.emplace_back(std::to_string(kMotion + i), tv_object{{"0", motion_record(i)}});
  return fixture::document(ids);
}

// An order with next to no work of its own: its body pushes an empty callback after the previous
// tail and returns the new tail, so what it costs is mainly the chaining.
class note_t : public act::toppable_t {
 public:
  explicit note_t(std::int32_t unit_) : toppable_t(unit_) { chained = true; }
  act::tail_t body(Interface::interface_t& iface, act::tail_t prev) override
  {
    return prev->push(iface.callback_function([] {}));
  }
};

std::vector<std::shared_ptr<act::order_t>> order_batch()
{
  std::vector<std::shared_ptr<act::order_t>> orders;
  for (int i = 0; i < 60; ++i) {
    // Both the unit and the kind of order follow i % 6. The ten actions (i = 0, 6, ... 54)
    // therefore all belong to unit 3, while units 4 to 8 get ten notes each.
    const std::int32_t unit = 3 + i % 6;
    if (i % 6 != 0) {
      orders.push_back(std::make_shared<note_t>(unit));
      continue;
    }
    auto action = std::make_shared<act::action_t>();
    action->motion_id = kMotion;
    action->user_id = unit;
    action->user_area = {unit, 1, unit + 1, 2};
    action->result = 2;
    // Three subjects per action, units 20 to 22, make thirty in the batch. Their ids stay clear of
    // the acting units 3 to 8.
    for (std::int32_t target = 20; target < 23; ++target) {
      auto subject = std::make_unique<act::subject_t>();
      subject->unit_id = target;
      subject->state = 2;
      subject->area = subject->area_end = {target, 4, target + 1, 5};
      action->subjects.push_back(std::move(subject));
    }
    action->timing.t0 = 0.2;
    action->timing.t1 = 0.5;
    action->timing.t2 = 0.9;
    action->timing.t6 = 0.7;
    action->timing.t8 = 1.2;
    orders.push_back(std::move(action));
  }
  return orders;
}

void BM_RunOrders(benchmark::State& state)
{
  fixture::write_data_file("btMotion", motion_document(1));
  // Drops a table that an earlier benchmark may have loaded, so that the call below reads the
  // document just written. Loading it here also keeps the reading out of the timed loop.
  act::release_motion_table();
  (void)act::motion_table();
  // Declared outside the loop because every core and stage is given its address, so it has to
  // outlive them.
  core::has_3d_t layer;
  for (auto _ : state) {
    // Each round gets a new core, stage and batch, so commands left from one round do not pile up
    // in the next. Only run_orders is timed.
    state.PauseTiming();
    auto core = pre_shared::make<bench_core_t>(&layer);
    auto stage = std::make_unique<Interface::interface_t>(*core, &layer, nullptr);
    auto orders = order_batch();
    state.ResumeTiming();
    act::run_orders(stage.get(), orders);
    state.PauseTiming();
    // The stage was built on a reference to the core, so it is released before the core. The clock
    // is stopped meanwhile, which keeps the teardown out of the figure.
    orders.clear();
    stage.reset();
    core.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RunOrders)->Unit(benchmark::kMillisecond);

void BM_ReadMotionDocument(benchmark::State& state)
{
  const std::vector<std::uint8_t> bytes = motion_document(5000);
  for (auto _ : state) {
    // The empty table is allocated inside the timed part, so each reading starts from nothing.
    auto table = std::make_unique<act::motion_table_t>();
    act::read_motion_document(*table, bytes.data(), bytes.size());
    benchmark::DoNotOptimize(table->size());
    // The game frees the table only when the game data is reset.
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadMotionDocument)->Unit(benchmark::kMillisecond);

// Ten orders for each of 50 units, every unit's orders joined into one
// chain, each holding its unit up for a moment.
class held_t : public act::toppable_t {
 public:
  explicit held_t(std::int32_t unit_) : toppable_t(unit_) { chained = true; }
  act::tail_t body(Interface::interface_t& iface, act::tail_t prev) override
  {
    // The wait is only queued: this benchmark never advances the core, so the figure covers
    // setting the orders up and not the 0.1 s passing.
    return prev->push(iface.make_wait_time(0.1));
  }
};

void BM_Play500OrdersOf50Units(benchmark::State& state)
{
  core::has_3d_t layer;
  for (auto _ : state) {
    state.PauseTiming();
    auto core = pre_shared::make<bench_core_t>(&layer);
    auto stage = std::make_unique<Interface::interface_t>(*core, &layer, nullptr);
    std::vector<std::shared_ptr<act::order_t>> orders;
    // Orders i and i + 50 share a unit: unit 3 gets orders 0, 50, ... 450, and the last unit is
    // 52.
    for (int i = 0; i < 500; ++i) orders.push_back(std::make_shared<held_t>(3 + i % 50));
    state.ResumeTiming();
    act::run_orders(stage.get(), orders);
    state.PauseTiming();
    orders.clear();
    stage.reset();
    core.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Play500OrdersOf50Units)->Unit(benchmark::kMillisecond);

// One 1/30 s frame of the drivers while 2,000 commands wait on their tokens.
void BM_Step2000LiveCommands(benchmark::State& state)
{
  core::has_3d_t layer;
  auto core = pre_shared::make<bench_core_t>(&layer);
  auto stage = std::make_unique<Interface::interface_t>(*core, &layer, nullptr);
  auto token = std::make_shared<int>(0);
  for (int i = 0; i < 2000; ++i) {
    // Alternating between the two calls gives each of them 1,000 commands.
    auto driver = i % 2 == 0 ? stage->driver() : stage->first_driver();
    // The commands hold the token weakly and the local pointer is its only owner, so all of them
    // stay live for as long as the loop runs.
    driver->push(stage->wait_watch(std::weak_ptr<const void>(token)));
  }
  inputter::state_t frame;
  frame.dt = frame.input_dt = 1.0 / 30.0;
  frame.live = frame.enabled = frame.on_top = true;
  for (auto _ : state) core->advancers.advance_pass(frame);
  // Releasing the token expires every watch, and the extra pass lets the drivers notice it before
  // the stage and core are destroyed. Both happen after the timed loop.
  token.reset();
  core->advancers.advance_pass(frame);
}
BENCHMARK(BM_Step2000LiveCommands)->Unit(benchmark::kMicrosecond);

}  // namespace
