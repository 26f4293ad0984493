/*
 * Builds the commands that change the cockpit's own display. The functions do no work on the
 * cockpit when called: they capture their arguments in a lambda and give it to on_cockpit, which
 * supplies the cockpit the lambda acts on.
 */
#include <memory>
#include <utility>

#include "battle/hud/alarm_overlays.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/hud_commands.h"
#include "battle/hud/radar.h"

namespace tobiro::Interface::hud_command {
namespace {

// The cockpit refers to its alarms weakly, so a null here means the alarm is already gone. An
// inactive one is left alone too, which lets an "off" command come twice or without an "on".
void end_alarm(const std::shared_ptr<override_image_t>& effect)
{
  if (!effect || !effect->active()) return;
  effect->held = false;
  effect->release();
}

}  // namespace

command_t scope(interface_t& stage, std::int32_t size, std::weak_ptr<void> holder, bool shown)
{
  // The holder travels as a weak pointer, so a waiting command does not keep it alive.
  return on_cockpit(stage, [size, holder = std::move(holder), shown](cockpit_t& c) { c.scope(size, holder, shown); });
}

command_t loss(interface_t& stage, bool on, bool immediate)
{
  return on_cockpit(stage, [on, immediate](cockpit_t& c) { c.loss(on, immediate); });
}

command_t miasma(interface_t& stage, std::int32_t level, bool immediate)
{
  return on_cockpit(stage, [level, immediate](cockpit_t& c) { c.set_miasma(level, immediate); });
}

command_t alert(interface_t& stage, bool on)
{
  return on_cockpit(stage, [on](cockpit_t& c) {
    if (on)
      c.start_alert(*c.core);
    else
      end_alarm(c.alert.lock());
  });
}

command_t anacoustic(interface_t& stage, bool on)
{
  return on_cockpit(stage, [on](cockpit_t& c) {
    if (on)
      c.start_anacoustic(*c.core);
    else
      end_alarm(c.anacoustic.lock());
  });
}

command_t reset_ripples(interface_t& stage, std::int32_t kind)
{
  return on_cockpit(stage, [kind](cockpit_t& c) {
    if (c.radar) c.radar->reset_ripples(kind);
  });
}

}  // namespace tobiro::Interface::hud_command
