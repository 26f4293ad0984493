// One frame of a core over 10,000 weak nodes (advanced and drawn), after one
// node was replaced, so that both lists re-sort once per frame.
#include "runtime/core.h"
#include "shell/process.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

// One node serves all three lists' types, with cheap overrides so that the time goes to the core's
// own walking and sorting. The remainders are far smaller than the node count, so equal sort keys
// are common: 10,000 nodes share at most 1,000 orders.
struct node : tobiro::advancer::node_t, tobiro::draw::node_t, tobiro::suicider::node_t {
  explicit node(uint32_t key)
  {
    order = int32_t(key % 1000);
    priority = int32_t(key % 97);
    depth = float(key % 13);
  }
  void advance(const tobiro::inputter::state_t& s) override { total += s.dt; }
  void draw(const tobiro::draw::draw_state_t& s) override { total += s.alpha; }
  double total = 0.0;
};

struct bench_core : tobiro::core::core_t {
  explicit bench_core(const std::shared_ptr<bench_core>& self) : core_t(self, nullptr, nullptr) {}
};

struct host : CProcess {
  host() : CProcess("Bench") {}
};

void BM_CoreFrame(benchmark::State& state)
{
  host process;
  auto core = tobiro::pre_shared::make<bench_core>();
  std::deque<std::shared_ptr<node>> nodes;
  // A xorshift generator with a fixed seed gives the same keys on every run. The seed must not be
  // zero, since zero would only produce zeros.
  uint32_t key = 2463534242u;
  auto next_key = [&key] {
    key ^= key << 13;
    key ^= key >> 17;
    key ^= key << 5;
    return key;
  };
  auto add = [&] {
    auto n = std::make_shared<node>(next_key());
    core->advancers.add(n);
    core->draw_nodes.add(n);
    nodes.push_back(n);
  };
  for (int i = 0; i < 10000; ++i) add();
  for (auto _ : state) {
    // Drops the oldest node's owner and adds a new one, which keeps the number of live nodes at
    // 10,000.
    nodes.pop_front();
    add();
    core->advance(process, false, 1.0 / 60);
    core->draw(process);
  }
  benchmark::DoNotOptimize(nodes.back()->total);
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
