// The cockpit's radar and screen-effect operations.
#include <memory>

#include "battle/hud/alarm_overlays.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/dark.h"
#include "battle/hud/loss.h"
#include "battle/hud/miasma.h"
#include "battle/hud/radar.h"
#include "battle/hud/scope.h"
#include "battle/stage/stage_interface.h"
#include "runtime/core.h"
#include "runtime/pre_shared.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {
namespace {

// The running effect, else a new one made by `make`; an effect that left
// its owner is finished and not reused.
template <class Effect, class Make>
std::shared_ptr<Effect> running_or_new(std::weak_ptr<Effect>& slot, Make&& make)
{
  std::shared_ptr<Effect> effect = slot.lock();
  // Locking alone is not enough: a finished effect may still be held by some pointer after it has
  // left its owner.
  if (!effect || !effect->owner()) {
    effect = make();
    slot = effect;
  }
  return effect;
}

}  // namespace

// The radar is registered for advancing and drawing just once, when it is made; later calls only
// change its mode.
void cockpit_t::set_radar_mode(std::int32_t mode)
{
  if (!radar) {
    radar = std::make_shared<radar_t>(*stage);
    core->advancers.add(radar);
    core->draw_nodes.add(radar);
  }
  radar->set_mode(mode);
}

void cockpit_t::scope(std::int32_t size, std::weak_ptr<void> holder, bool shown)
{
  std::shared_ptr<scope_t> running = scope_effect.lock();
  // A request of the running size just adds its holder; its `shown` value is not used, as that
  // only goes into a newly made scope.
  if (running && running->size == size) {
    running->holders.push_back(std::move(holder));
    return;
  }
  // Emptying the holders retires the old mask. The weak pointer then moves to the new one, so
  // later requests are compared with the new size.
  if (running) running->holders.clear();
  running = pre_shared::make<scope_t>(*core, *stage, size, shown);
  running->holders.push_back(std::move(holder));
  scope_effect = running;
}

void cockpit_t::loss(bool on, bool immediate)
{
  std::shared_ptr<loss_t> running = loss_effect.lock();
  // An effect without an owner is forgotten first, so that turning the loss on makes a new one
  // instead of setting a finished one.
  if (running && !running->owner()) {
    loss_effect.reset();
    running.reset();
  }
  if (on) {
    if (!running) {
      running = pre_shared::make<loss_t>(weak_from_this());
      loss_effect = running;
    }
    // The first argument is the reverse of `on`: false enters the loss state and true leaves it.
    // Leaving without a running effect does nothing.
    running->set(false, immediate);
  } else if (running) {
    running->set(true, immediate);
  }
}

double cockpit_t::loss_level() const
{
  const std::shared_ptr<loss_t> running = loss_effect.lock();
  // An effect that has left its owner counts as none, even while its weak pointer can still be
  // locked.
  return running && running->owner() ? running->level : 1.0;
}

void cockpit_t::set_miasma(std::int32_t level, bool immediate)
{
  std::shared_ptr<miasma_t> running = miasma.lock();
  // Any level makes the effect if none is running, 0 included.
  if (!running) {
    running = pre_shared::make<miasma_t>(*core);
    miasma = running;
  }
  running->set(level, immediate);
}

cockpit_t::dark_light_t cockpit_t::dark_light() const
{
  const std::shared_ptr<dark_t> running = dark.lock();
  // Without a running, enabled dark effect that has a light slot, or without a 3D layer and its
  // view, the result is the default: inactive, with slot -1.
  if (!running || !running->enabled || running->light_slot == -1 || !stage->layer || !stage->layer->view) return {};
  return {true, running->light_slot, (*stage->layer->view)->loaded.ambient};
}

void cockpit_t::start_alert(core::core_t& owner)
{
  const std::shared_ptr<alert_t> effect = running_or_new(alert, [&owner] { return pre_shared::make<alert_t>(owner); });
  // While the effect is held, further starts do nothing. One that is still owned but no longer
  // held is taken up again and restarted.
  if (effect->held) return;
  effect->held = true;
  effect->start(owner);
}

void cockpit_t::start_anacoustic(core::core_t& owner)
{
  const std::shared_ptr<anacoustic_t> effect =
      running_or_new(anacoustic, [&owner] { return pre_shared::make<anacoustic_t>(owner); });
  // The same guard as in start_alert: one start per hold.
  if (effect->held) return;
  effect->held = true;
  effect->start(owner);
}

}  // namespace tobiro::Interface
