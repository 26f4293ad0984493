// The cockpit's unit gauges, floor panel and captions.
#include <algorithm>
#include <tuple>
#include <vector>

#include "battle/hud/caption_drawer.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/floor_drawer.h"
#include "battle/hud/hp_drawers.h"
#include "battle/hud/party_drawers.h"
#include "battle/hud/radar.h"
#include "battle/hud/valet_relocater.h"
#include "runtime/core.h"

namespace tobiro::Interface {

// Only the player's panel is told to leave; the other drawers are replaced by assigning over the
// cockpit's pointers. The caption order matters, since caption() picks index 0 for narrow and 1
// for wide.
void cockpit_t::setup_gauges(std::int32_t race_id, std::int32_t level, const gauge_status_t& current,
                             const gauge_status_t& maximum, std::int32_t floor)
{
  // The player's panel lives in the core's owner list, so the one it
  // replaces must leave it.
  if (player_gauge) player_gauge->suicide();
  player_gauge = pre_shared::make<pc_drawer_t>(*core, race_id, level, true, current.hp, maximum.hp);
  mp_gauge = pre_shared::make<mp_drawer_t>(*core, current.mp, maximum.mp, true);
  tp_gauge = pre_shared::make<tp_drawer_t>(*core, current.tp, maximum.tp, true);
  floor_drawer = pre_shared::make<floor_drawer_t>(*core, floor, true);
  caption_drawers[0] = pre_shared::make<caption_drawer_t>(*core, false);
  caption_drawers[1] = pre_shared::make<caption_drawer_t>(*core, true);
}

std::shared_ptr<vl_drawer_t> cockpit_t::find_valet_panel(unit_id_t unit) const
{
  const auto found = valet_panels.find(unit);
  if (found == valet_panels.end()) return nullptr;
  std::shared_ptr<vl_drawer_t> panel = found->second.lock();
  // A panel that is sliding out has `placed` cleared and is not found, even while it still exists.
  return panel && panel->placed ? panel : nullptr;
}

std::shared_ptr<vl_drawer_t> cockpit_t::find_linked_valet_panel(unit_id_t linked) const
{
  const auto found = linked_panels.find(linked);
  if (found == linked_panels.end()) return nullptr;
  std::shared_ptr<vl_drawer_t> panel = found->second.lock();
  return panel && panel->placed ? panel : nullptr;
}

void cockpit_t::add_valet_panel(unit_id_t unit, std::int32_t level, bool immediate, double hp, double max_hp)
{
  // For a placed panel only the level and HP change, and no re-layout is asked for, since neither
  // takes part in the order.
  if (unit == 0) return;
  if (const std::shared_ptr<vl_drawer_t> panel = find_valet_panel(unit)) {
    panel->set_level(level);
    panel->set_hp(hp, max_hp, immediate);
    return;
  }
  // The map holds a weak pointer, so the panel lives on through the core's containers and not
  // through this entry.
  valet_panels[unit] = pre_shared::make<vl_drawer_t>(*core, unit, level, true, hp, max_hp);
  relocate_valets(immediate);
}

void cockpit_t::link_valet_panel(unit_id_t linked, std::uint32_t order_key, bool order_flag, unit_id_t unit,
                                 bool immediate)
{
  bool changed = false;
  // Unit 0 means unlink: the panel linked to `linked` goes back to the default order and stays on
  // the stage. This key sorts it behind the other keys with the same flag.
  if (unit == 0) {
    const auto found = linked_panels.find(linked);
    if (found == linked_panels.end()) return;
    if (const std::shared_ptr<vl_drawer_t> panel = found->second.lock()) {
      panel->order_key = 0xFFFFFFFFu;
      panel->order_flag = false;
    }
    linked_panels.erase(found);
    changed = true;
  } else {
    const std::shared_ptr<vl_drawer_t> panel = find_valet_panel(unit);
    if (!panel) return;
    const auto found = linked_panels.find(linked);
    // The comparison must come before the assignments below, or it would find no difference.
    // Repeating an identical link therefore causes no re-layout.
    changed = panel->order_key != order_key || panel->order_flag != order_flag || found == linked_panels.end() ||
              found->second.lock() != panel;
    panel->order_key = order_key;
    panel->order_flag = order_flag;
    linked_panels[linked] = panel;
  }
  if (changed) relocate_valets(immediate);
}

// Takes the panel out of both maps at once while it is still sliding out to the left at its
// present height. The re-layout then no longer sees it and closes the gap, and the unit can get a
// new panel meanwhile.
void cockpit_t::remove_valet_panel(unit_id_t unit, bool immediate)
{
  const std::shared_ptr<vl_drawer_t> panel = find_valet_panel(unit);
  if (!panel) return;
  panel->order_key = 0xFFFFFFFFu;
  panel->order_flag = false;
  // From here on the find methods skip this panel.
  panel->placed = false;
  panel->move_to({-300.0f, panel->position.y}, immediate, true);
  std::erase_if(linked_panels, [&panel](const auto& entry) { return entry.second.lock() == panel; });
  valet_panels.erase(unit);
  relocate_valets(immediate);
}

void cockpit_t::remove_unit(unit_id_t unit)
{
  if (unit == 0) return;
  // The given unit is the linked one, not the panel's own, so the panel is looked up by its link
  // and removed by its own unit id.
  if (radar) radar->forget_actors();
  if (const std::shared_ptr<vl_drawer_t> panel = find_linked_valet_panel(unit))
    remove_valet_panel(panel->unit_id, false);
}

void cockpit_t::relocate_valets(bool immediate)
{
  // Calls made while a re-layout is pending join it. An immediate request upgrades the pending
  // one, and a later gradual request does not undo that.
  if (const std::shared_ptr<valet_relocater_t> pending = valet_relocater.lock()) {
    if (immediate) pending->immediate = true;
    return;
  }
  auto relocater = std::make_shared<valet_relocater_t>(weak_from_this(), immediate);
  core->advancers.add(relocater);
  // The core's owner list keeps the relocater alive after this method returns; the cockpit's own
  // pointer to it is weak.
  suicider::own(core->owned, relocater);
  valet_relocater = relocater;
}

// Collects strong pointers to the living panels, sorts them, brings the DP panel in line with
// whether there are any, and then hands out the slots.
void cockpit_t::run_valet_relocation(bool immediate)
{
  std::vector<std::shared_ptr<vl_drawer_t>> panels;
  for (const auto& [unit, weak] : valet_panels)
    if (std::shared_ptr<vl_drawer_t> panel = weak.lock()) panels.push_back(std::move(panel));
  // Order is by flag, then key, then unit, with the address as the last tie-break. For example,
  // (false, 5, unit 9) comes before (false, 0xFFFFFFFF, unit 2), and both before (true, 1, unit
  // 3).
  std::sort(panels.begin(), panels.end(), [](const auto& a, const auto& b) {
    return std::make_tuple(a->order_flag, a->order_key, a->unit_id, a.get()) <
           std::make_tuple(b->order_flag, b->order_key, b->unit_id, b.get());
  });
  std::shared_ptr<dp_drawer_t> dp = dp_gauge.lock();
  if (panels.empty()) {
    // With no valets left, a gradual change touches the DP panel only if it is fully in the kShown
    // state; in other states it is left as it is.
    if (!dp) return;
    if (immediate)
      dp->hide(true);
    else if (dp->state == dp_drawer_t::kShown)
      dp->state = 0.1;
    return;
  }
  if (!dp) {
    // Starting from the current loss level keeps a DP panel made during the loss state in line
    // with the other gauges.
    dp = pre_shared::make<dp_drawer_t>(*core, loss_level());
    dp_gauge = dp;
    dp->show(immediate);
  } else if (dp->state >= 0.0) {
    dp->show(immediate);
  }
  dp->set_dp(dp_value, false);
  std::int32_t slot = 0;
  // Slots count from 1: the counter is raised before it is passed.
  for (const auto& panel : panels) panel->relocate(++slot, immediate);
}

void cockpit_t::caption(std::shared_ptr<const std::u16string> text1, std::shared_ptr<const std::u16string> text2,
                        const std::shared_ptr<const void>& keep, bool wide)
{
  // The wide caption takes over from a narrow one-line request with the same text. This must
  // happen before text1 is moved from below.
  if (wide && caption_drawers[0]) caption_drawers[0]->drop_item(text1);
  const std::shared_ptr<caption_drawer_t>& chosen = caption_drawers[wide ? 1 : 0];
  // Before setup_gauges has run there are no drawers, and the request is dropped.
  if (!chosen) return;
  // The item holds `keep` weakly, so the caption does not prolong its life. A null `keep` counts
  // as expired from the start, and the drawer drops the item at its first check once shown.
  chosen->request({{std::move(text1), std::move(text2)}, wide, keep});
}

}  // namespace tobiro::Interface
