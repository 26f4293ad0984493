#include "game_data/store/store_hooks.h"

#include <utility>

#include "platform/clock.h"

namespace tobiro::data {

namespace {

load_clock_t g_load_clock = nullptr;
std::function<std::span<const std::int32_t>()> g_buildup_costs;

}  // namespace

void set_load_clock(load_clock_t clock) { g_load_clock = clock; }
double load_clock_seconds() { return g_load_clock ? g_load_clock() : GetPreciseTime(); }

std::span<const std::int32_t> buildup_cost_table()
{
  return g_buildup_costs ? g_buildup_costs() : std::span<const std::int32_t>{};
}
void set_buildup_cost_source(std::function<std::span<const std::int32_t>()> source)
{
  g_buildup_costs = std::move(source);
}

}  // namespace tobiro::data
