#include "battle/act/toppable.h"

#include <algorithm>

#include "battle/stage/actor_commands.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

// The node after the units' pending commands in the container `mode` names.
std::shared_ptr<driver::node_t> after_pending(Interface::interface_t& iface, std::int32_t unit,
                                              const std::vector<std::int32_t>& units, std::int32_t mode)
{
  if (mode == 2) return units.empty() ? iface.after_unit(unit) : iface.after_units(units);
  if (units.empty()) return iface.driver_after_unit(unit);
  return iface.driver()->push_after_some(Interface::is_actors_t(units));
}

}  // namespace

std::int32_t& move_direction_memory()
{
  static std::int32_t direction = 0;
  return direction;
}

void toppable_t::run(context_t& ctx)
{
  if (!guard()) return;
  Interface::interface_t& iface = *ctx.iface;
  tail_t prev;
  const bool has_units = unit != 0 || !units.empty();
  // Only an order with a single unit continues, and extends, a stored
  // chain: an order for a list alone starts after its units' pending
  // commands and leaves every unit's tail as it was.
  const bool from_tail = unit != 0 && chained;
  if (from_tail) {
    const auto found = ctx.tails.find(unit);
    if (found != ctx.tails.end() && found->second) prev = found->second;
  }
  if (!prev) {
    if (unit != 0 && !units.empty()) {
      units.push_back(unit);
      unit = 0;
    }
    if (on_driver && has_units) {
      auto token = std::make_shared<int>(0);
      prev = iface.driver()->push(iface.wait_watch(std::weak_ptr<const void>(token)));
      after_pending(iface, unit, units, mode)->push(iface.callback(std::move(token)));
    } else if (unit != 0) {
      prev = iface.after_unit(unit);
    } else if (!units.empty()) {
      prev = iface.after_units(units);
    } else if (on_driver) {
      prev = iface.driver();
    } else {
      prev = iface.first_driver()->push_after_all();
    }
  }
  context = &ctx;
  tail_t tail = body(iface, prev);
  context = nullptr;
  if (from_tail && tail) {
    if (unit != 0) ctx.tails[unit] = tail;
    for (const std::int32_t id : units) ctx.tails[id] = tail;
  }
  fresh = false;
}

void turnend_t::run(context_t&)
{
  if (reset_move) move_direction_memory() = 0;
}

}  // namespace tobiro::battle::act
