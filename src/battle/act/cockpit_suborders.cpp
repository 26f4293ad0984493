// The cockpit's changes that follow an action: a unit's new level with
// its gauge, footer and level-up effect at the action's end, the battle
// log's lines at their anchors, and a joining valet's panel.
#include "battle/act/suborder_playback.h"
#include "battle/act/tracks.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/entry_orders.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace hud = Interface::hud_command;

namespace {

constexpr std::uint32_t kPlayerGauge = 0x1;
constexpr std::uint32_t kValetGauge = 0x2;

}  // namespace

tail_t play(show_levelup_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const tail_t wait = anchored_wait(tracks, timing, kLastPoint);
  tail_t point = wait;
  if (so.side & kPlayerGauge) {
    point = wait->push(hud::set_pc_level(iface, so.level))
                ->push(hud::update_pc_gauge(iface, so.hp_value, so.hp_max, false));
  } else if (so.side & kValetGauge) {
    point = wait->push(hud::set_valet_level(iface, so.unit, so.level))
                ->push(hud::update_valet_gauge(iface, so.unit, so.hp_value, so.hp_max));
  }
  // Only a gauge of the cockpit earns the effect; it starts with the
  // footer.
  if (point != wait && so.levels_gained > 0)
    point->push(Interface::pop_levelup(iface, so.unit, so.area, so.with_sound != 0));
  return point->push(iface.footer_hp(so.unit, so.hp_value, so.hp_max, so.footer_kind));
}

tail_t play(show_log_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, so.variant)->push(hud::log_ex(iface, so.serial, so.text, {}, nullptr));
}

tail_t play(add_valet_cockpit_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, kLatePoint)
      ->push(hud::add_valet_cockpit(iface, so.unit_id, so.record_id, so.level, so.hp, so.max_hp, so.roster_key,
                                    so.entry_flag));
}

}  // namespace tobiro::battle::act
