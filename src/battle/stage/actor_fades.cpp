/*
 * Shows and hides an actor by moving one opacity factor over time or at once, and bobs a floating
 * actor up and down. show hands the factor to a fade node that the core advances and owns, and
 * that node ends itself at 0 or 1. The bob runs until set_floating replaces or drops its node.
 */
#include "battle/stage/actor_fades.h"

#include <cmath>

#include "battle/stage/stage_implement.h"
#include "puppet/puppet.h"
#include "runtime/core.h"

namespace tobiro::Interface {
namespace {

void start_fade(actor_t& actor, const std::shared_ptr<fade_node_t>& node)
{
  // The running fade ends first, or two nodes would pull the opacity in opposite directions.
  if (const std::shared_ptr<suicider::node_t> running = actor.fade_node.lock()) running->suicide();
  actor.fade_node = node;
  core::core_t& core = *actor.implement->core;
  core.advancers.add(node);
  suicider::own(core.owned, node);
}

}  // namespace

void fadein_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  if (!factor) {
    suicide();
    return;
  }
  *factor += state.dt * kRate;
  if (*factor < 1.0) return;
  *factor = 1.0;
  suicide();
}

void fadeout_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  if (!factor) {
    suicide();
    return;
  }
  *factor -= state.dt * kRate;
  if (*factor > 0.0) return;
  *factor = 0.0;
  suicide();
}

void actor_t::floating_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  const std::shared_ptr<actor_t> actor = owner.lock();
  // A frozen actor's clock stands still, so the bob resumes at the same height.
  if (!actor || actor->is_frozen()) return;
  elapsed += state.dt;
  // The height runs between 0.1 and 2.1, starting at 0.1 because cos(0) is 1.
  actor->display_offset.y = float(1.1 - std::cos(elapsed));
  actor->refresh_world_position();
}

void actor_t::show(bool visible, bool instant)
{
  if (instant) marker.forget(*implement);
  if (visible) {
    if (!hide_factor) return;
    // The fade-in takes the factor over by move, which leaves hide_factor null, so a second show
    // finds nothing to do.
    if (instant)
      hide_factor.reset();
    else
      start_fade(*this, std::make_shared<fadein_t>(std::move(hide_factor)));
    return;
  }
  if (!may_hide) return;
  if (instant) {
    hide_factor = add_alpha(0.0);
  } else {
    // An actor already hidden or half hidden keeps its factor, so the fade goes on from the
    // present value instead of from 1.
    if (!hide_factor) hide_factor = add_alpha(1.0);
    start_fade(*this, std::make_shared<fadeout_t>(hide_factor));
  }
  hold_marker(hide_factor);
}

void actor_t::set_floating(bool on)
{
  floating.reset();
  if (!on) return;
  floating = std::make_shared<floating_t>(weak_from_this());
  implement->core->advancers.add(floating);
}

}  // namespace tobiro::Interface
