// The screen-wide states an action switches: each sub-order hangs one
// cockpit command after the wait of its moment.
#include <memory>
#include <utility>

#include "battle/act/suborder_playback.h"
#include "battle/act/tracks.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/command_nodes.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace hud = Interface::hud_command;

namespace {

constexpr std::int32_t kMotionEndPoint = 6;

}  // namespace

tail_t play(show_alert_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, kImpactPoint)->push(hud::alert(iface, so.switch_on));
}

tail_t play(show_anacoustic_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, kImpactPoint)->push(hud::anacoustic(iface, so.switch_on));
}

tail_t play(show_loss_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, kImpactPoint)->push(hud::loss(iface, so.switch_on, false));
}

tail_t play(show_dark_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, kImpactPoint)
      ->push(hud::dark(iface, so.dark_level, static_cast<std::uint32_t>(so.dark_value)));
}

tail_t play(the_world_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  // The screen stays inverted while time stands still: the token goes to
  // the battle's holder, and dies with the command when the rules have
  // already let time run again.
  return anchored_wait(tracks, timing, kMotionEndPoint)->push(hud::the_world_of(iface, so.system));
}

}  // namespace tobiro::battle::act
