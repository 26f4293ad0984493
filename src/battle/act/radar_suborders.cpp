// The marker and radar sub-orders: the marker mode, the markers' reset and
// refresh, the radar's touched cells and a marker kept hidden while an
// object lives, each at its time point of the action. The mode of a
// detection is set one representable step before the start point, so it is
// in force for every marker command anchored there.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/act/actor_suborders.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/tracks.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "dungeon/grid.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

namespace hud = Interface::hud_command;

constexpr double kMarkerHideLead = 0.1;

}  // namespace

tail_t play(reset_marker_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  tail_t start = wait_time_for(tracks.cue_waits, timing.t1);
  if (so.set_mode != 0) start = start->push(hud::set_marker_mode(iface, static_cast<std::int32_t>(so.marker_mode)));
  return start->push(iface.reset_marker(so.units));
}

tail_t play(update_marker_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  tail_t start = std::isnan(so.delay)
                     ? wait_time_for(tracks.cue_waits, timing.t1)
                     : wait_time_for(tracks.cue_waits, timing.t8)->push(iface.make_wait_time(so.delay));
  if (so.set_mode != 0) start = start->push(hud::set_marker_mode(iface, so.marker_mode));
  return start->push(iface.refresh_markers(so.keep_radar));
}

tail_t play(update_detect_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return wait_just_before(tracks.cue_waits, timing.t1)
      ->push(hud::set_marker_mode(iface, static_cast<std::int32_t>(so.marker_mode)));
}

tail_t touch_ladar_so::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  std::vector<stratum::grid_no> grid_cells;
  grid_cells.reserve(cells.size());
  for (const std::int32_t cell : cells) grid_cells.push_back(stratum::grid_no{cell});
  return wait_just_before(tracks.cue_waits, timing.t2)->push(hud::touch_radar(iface, std::move(grid_cells)));
}

tail_t hide_marker_t::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  // Cleared, so that a second run hides nothing.
  const std::shared_ptr<void> held = std::exchange(token, {}).lock();
  if (!held) return nullptr;
  const double t = std::max(timing.t1 - kMarkerHideLead, 0.0);
  return wait_time_for(tracks.cue_waits, t)->push(iface.hide_marker(unit, std::weak_ptr<const void>(held)));
}

}  // namespace tobiro::battle::act
