// A target's own commands in its action: its HP change pops over where it
// ends, once the action has reached its end point.
#include <algorithm>
#include <cmath>

#include "battle/act/tracks.h"
#include "battle/act/value_change.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/commands.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

std::int32_t shown_change(const hp_change_t& change, bool capped)
{
  const auto whole = [](double value) { return static_cast<std::int32_t>(std::clamp(value, -2e9, 2e9)); };
  const double lost_all = std::min(change.delta, -change.old_value);
  const double filled = std::max(change.delta, change.max_hp - change.old_value);
  if (capped && change.delta < 0.0) return whole(lost_all);
  if (capped && change.delta > 0.0) return whole(filled);
  if (!capped && change.delta < 0.0 && change.new_value <= 0.0) return whole(lost_all);
  if (!capped && change.delta > 0.0 && change.new_value >= change.max_hp) return whole(filled);
  return whole(change.new_value) - whole(change.old_value);
}

bool subject_t::schedule(Interface::interface_t& iface, tracks_t& tracks, timing_t& timing)
{
  return emit(iface, wait_time_for(tracks.sub, timing.end));
}

bool subject_t::emit(Interface::interface_t& iface, const std::shared_ptr<driver::has_push_t>& start)
{
  if (!hp_change || !start) return false;
  const std::int32_t change = shown_change(*hp_change, false);
  start->push(Interface::pop_number(iface, unit_id, area_end, std::abs(change), change < 0));
  return true;
}

}  // namespace tobiro::battle::act
