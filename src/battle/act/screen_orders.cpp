/*
 * Each body hangs its command behind the node it is given, and its return value decides what the
 * next chained order waits for. The marker bodies return the node they pushed, so later orders
 * follow it. The others return the node they were given, so their command is a side branch that
 * delays nothing.
 */
#include "battle/act/screen_orders.h"

#include "battle/hud/hud_commands.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace hud = Interface::hud_command;

// The owner is held weakly, so neither this order nor its pointer keeps it alive.
tail_t scope_t::body(Interface::interface_t& iface, tail_t prev)
{
  // The flag sizes the mask: the unit id is no size.
  prev->push(hud::scope(iface, scope_flag ? 1 : 0, owner, scope_flag));
  return prev;
}

tail_t marker_t::body(Interface::interface_t& iface, tail_t prev) { return prev->push(iface.marker(marked)); }

tail_t marker_blind_t::body(Interface::interface_t& iface, tail_t prev)
{
  return prev->push(iface.set_marker_blind(blind));
}

tail_t upd_marker_t::body(Interface::interface_t& iface, tail_t prev)
{
  // The mode command goes first and the refresh is chained behind it, so the markers are redrawn
  // under the new mode. Without set_mode the current mode stays and the refresh hangs directly on
  // the given node.
  const tail_t start = set_mode ? prev->push(hud::set_marker_mode(iface, marker_mode)) : prev;
  return start->push(iface.refresh_markers(reveal));
}

tail_t show_alert_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(hud::alert(iface, on));
  return prev;
}

tail_t show_anacoustic_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(hud::anacoustic(iface, on));
  return prev;
}

tail_t restore_the_world_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(hud::music_mode(iface, 2));
  return prev;
}

tail_t show_loss_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(hud::loss(iface, on, false));
  return prev;
}

tail_t show_dark_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(hud::dark(iface, level, key));
  return prev;
}

}  // namespace tobiro::battle::act
