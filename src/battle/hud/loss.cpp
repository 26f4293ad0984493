/*
 * Moves one level towards 0 while the token is held and back to 1 once it is dropped, passing it
 * on to the gauge panels. The token thus serves as the on/off state, and the stage gets the same
 * token for its footer gauges. set only switches direction; advance does the fading.
 */
#include "battle/hud/loss.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/cockpit.h"
#include "battle/hud/hp_drawers.h"
#include "battle/hud/party_drawers.h"
#include "battle/stage/stage_interface.h"
#include "runtime/core.h"

namespace tobiro::Interface {
namespace {

void give_level(has_update_loss_t* panel, double level)
{
  // Panels already at the level are skipped, so update_loss runs only on a change.
  if (!panel || panel->loss_level == level) return;
  panel->loss_level = level;
  panel->update_loss();
}

}  // namespace

loss_t::loss_t(const std::shared_ptr<loss_t>& self, std::weak_ptr<cockpit_t> owner) : cockpit(std::move(owner))
{
  if (const std::shared_ptr<cockpit_t> c = cockpit.lock()) {
    c->core->advancers.add(self);
    suicider::own(c->core->owned, self);
  }
}

void loss_t::set(bool end, bool immediate)
{
  if (end) {
    token.reset();
  } else if (!token) {
    // An existing token is kept, so starting twice does not ask the stage again.
    token = std::make_shared<int>(0);
    if (const std::shared_ptr<cockpit_t> c = cockpit.lock()) c->stage->hold_footer_gauges(token);
  }
  // One step short of the goal, so that the next advance completes the
  // change and, when ending, removes the effect.
  if (immediate) level = end ? std::nextafter(1.0, 0.0) : std::nextafter(0.0, 1.0);
  apply();
}

void loss_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  if (token && level > 0.0) {
    level = std::max(level - 2.0 * state.dt, 0.0);
    apply();
  } else if (!token && level < 1.0) {
    level += 2.0 * state.dt;
    if (level >= 1.0) {
      // Clamped to exactly 1 before the last apply, so the gauges end at full level even though
      // removal has already been requested.
      level = 1.0;
      suicide();
    }
    apply();
  }
}

void loss_t::apply()
{
  const std::shared_ptr<cockpit_t> c = cockpit.lock();
  if (!c) return;
  give_level(c->player_gauge.get(), level);
  give_level(c->mp_gauge.get(), level);
  give_level(c->tp_gauge.get(), level);
  give_level(c->dp_gauge.lock().get(), level);
  for (const auto& [unit, weak] : c->valet_panels) give_level(weak.lock().get(), level);
}

}  // namespace tobiro::Interface
