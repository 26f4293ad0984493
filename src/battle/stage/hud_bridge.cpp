// The HUD bridge's commands: each captures its values when made and acts on
// the units' actors only when a driver starts it.
#include "battle/stage/hud_bridge.h"

#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/marker_refresh.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "battle/stage/unit_marker.h"

namespace tobiro::Interface {

hud_bridge_t::hud_bridge_t(implement_t& impl_, command_chains_t& chains_) : impl(&impl_), chains(&chains_) {}

std::shared_ptr<driver::node_t> hud_bridge_t::footer_text(std::int32_t unit, const std::u16string& text)
{
  // The text is captured by value, because the caller's string may be gone by the time a driver
  // starts the command.
  return on_actor(impl, unit, [text](actor_t& actor) { actor.set_footer_text(text); });
}

std::shared_ptr<driver::node_t> hud_bridge_t::footer_hp(std::int32_t unit, double current, double maximum,
                                                        std::int32_t style)
{
  return on_actor(impl, unit, [=](actor_t& actor) { actor.set_footer_hp(style, current, maximum); });
}

std::shared_ptr<driver::node_t> hud_bridge_t::footer(std::int32_t unit, const std::u16string& text, std::int32_t style,
                                                     double current, double maximum)
{
  return on_actor(impl, unit, [=](actor_t& actor) { actor.set_footer(text, style, current, maximum); });
}

std::shared_ptr<driver::node_t> hud_bridge_t::conditions(std::int32_t unit, std::vector<std::int32_t> icons,
                                                         std::vector<aura_spec_t> auras)
{
  // Both lists are moved into the closure, which passes them on as constants and so still has them
  // if it is run again.
  return on_actor(impl, unit, [icons = std::move(icons), auras = std::move(auras)](actor_t& actor) {
    actor.set_conditions(icons, auras);
  });
}

std::shared_ptr<driver::node_t> hud_bridge_t::set_aura(std::int32_t unit, const aura_spec_t& spec, bool on)
{
  // The stage pointer is copied into the closure instead of capturing this, so the command does
  // not need the bridge to live on; it does need the stage.
  return on_actor(impl, unit, [impl = impl, spec, on](actor_t& actor) { actor.set_aura(*impl->core, spec, on); });
}

std::shared_ptr<driver::node_t> hud_bridge_t::hold_footer_gauges(std::weak_ptr<const void> holder)
{
  return on_stage(impl, [impl = impl, holder = std::move(holder)] { impl->hold_footer_gauges(holder); });
}

std::shared_ptr<driver::node_t> hud_bridge_t::marker(std::set<std::int32_t> units)
{
  auto watched = std::make_shared<const std::set<std::int32_t>>(std::move(units));
  return on_stage(impl, [impl = impl, watched] {
    // The walk covers the stage's actors, not just the given units, so a unit left out loses its
    // watch: with actors 1, 2 and 3 and the set {2}, only 2 is watched afterwards.
    for (const auto& [unit, actor] : impl->actors) {
      if (!actor) continue;
      actor->marker.watched = watched->count(unit) != 0;
      actor->marker.update(*impl);
    }
  });
}

std::shared_ptr<driver::node_t> hud_bridge_t::reset_marker(std::set<std::int32_t> units)
{
  auto forgotten = std::make_shared<const std::set<std::int32_t>>(std::move(units));
  return on_stage(impl, [impl = impl, forgotten] {
    // Unlike marker, this leaves actors outside the set as they are.
    for (const auto& [unit, actor] : impl->actors)
      if (actor && forgotten->count(unit) != 0) actor->marker.forget(*impl);
  });
}

std::shared_ptr<driver::node_t> hud_bridge_t::set_marker_blind(bool blind)
{
  // One flag serves all markers. Setting it re-evaluates none of them; a marker takes notice at
  // its next update.
  return on_stage(impl, [blind] { marker_blind() = blind; });
}

std::shared_ptr<driver::node_t> hud_bridge_t::refresh_markers(bool keep)
{
  return make_marker_refresh_callback(*chains, keep);
}

std::shared_ptr<driver::node_t> hud_bridge_t::hide_marker(std::int32_t unit, std::weak_ptr<const void> holder)
{
  return make_marker_hold_callback(*chains, unit, std::move(holder));
}

std::shared_ptr<driver::node_t> hud_bridge_t::pin_marker(std::int32_t unit, std::weak_ptr<const void> holder)
{
  return on_actor(impl, unit, [holder = std::move(holder)](actor_t& actor) {
    // The holder is tested when the command starts, not when it is made, so one that has died in
    // between adds no hold.
    if (holder.expired()) return;
    // Only dead holds at the end of the list are dropped here; one that lies before a live hold
    // stays until those behind it have gone.
    std::vector<std::weak_ptr<const void>>& holds = actor.marker.radar_holds;
    while (!holds.empty() && holds.back().expired()) holds.pop_back();
    holds.push_back(holder);
  });
}

void hud_bridge_t::restart_markers(const std::set<std::int32_t>& units, bool refresh)
{
  // The clearing must come before the loop, because update inserts the units it reveals into this
  // same set and a later clear would lose them.
  impl->recorded_markers.for_change().clear();
  for (const auto& [unit, actor] : impl->actors) {
    if (!actor) continue;
    actor->marker.watched = units.count(unit) != 0;
    actor->marker.update(*impl);
  }
  // The refresher is called once the actors' markers are updated, and at once, not through a
  // command.
  marker_refresher()->refresh_markers(*impl, refresh);
}

}  // namespace tobiro::Interface
