// The cockpit's changes that follow an action: a unit's new level with
// its gauge, footer and level-up effect at the action's end, the battle
// log's lines at their anchors, and a joining valet's panel.
#include "battle/act/tracks.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/entry_orders.h"
#include "battle/logic/timed_suborders.h"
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

tail_t show_levelup_so::run(Interface::interface_t& iface, tracks_t& tracks, timing_t& timing)
{
  const tail_t wait = anchored_wait(tracks, timing, kLastPoint);
  tail_t point = wait;
  if (type_word & kPlayerGauge) {
    point = wait->push(hud::set_pc_level(iface, level))->push(hud::update_pc_gauge(iface, hp, max_hp, false));
  } else if (type_word & kValetGauge) {
    point = wait->push(hud::set_valet_level(iface, unit_id, level))
                ->push(hud::update_valet_gauge(iface, unit_id, hp, max_hp));
  }
  // Only a gauge of the cockpit earns the effect; it starts with the
  // footer.
  if (point != wait && levels_gained > 0) point->push(Interface::pop_levelup(iface, unit_id, area, with_sound != 0));
  return point->push(iface.footer_hp(unit_id, hp, max_hp, pinched));
}

tail_t show_log_t::run(Interface::interface_t& iface, tracks_t& tracks, timing_t& timing)
{
  return anchored_wait(tracks, timing, variant)->push(hud::log_ex(iface, serial, text, {}, nullptr));
}

tail_t add_valet_cockpit_so::run(Interface::interface_t& iface, tracks_t& tracks, timing_t& timing)
{
  return anchored_wait(tracks, timing, kLatePoint)
      ->push(hud::add_valet_cockpit(iface, unit_id, record_id, level, hp, max_hp, roster_key, entry_flag));
}

}  // namespace tobiro::battle::act
