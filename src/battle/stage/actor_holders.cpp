/*
 * Carries out an actor's timed and borrowed effects: being lifted, held and set down by another
 * actor, inverted colours and freeze poses that last as long as some object, timed opacity, and
 * scaling. The timed nodes are advanced and owned by the core and end themselves. A hug also joins
 * the layer's renders: advance moves its clock, while prepare places the carried figure and steps
 * the state, and the advance after the landing hands the figure back. Entries tied to an object
 * are dropped once it has expired.
 */
#include "battle/stage/actor_holders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/stage/stage_implement.h"
#include "battle/stage/stage_math.h"
#include "game_data/bt_config.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"
#include "runtime/core.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {
namespace {

constexpr std::int32_t kFreezeMotion = 4;
constexpr std::int32_t kHugMotion = 5;
constexpr float kPi = std::numbers::pi_v<float>;

D3DXVECTOR3 hop(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float t)
{
  D3DXVECTOR3 p = from + (to - from) * t;
  // The arc adds nothing at either end and 3 units of height halfway, where t is 0.5.
  p.y += 12.0f * t * (1.0f - t);
  return p;
}

void own_in_core(core::core_t& core, const std::shared_ptr<advancer::node_t>& advancer,
                 const std::shared_ptr<suicider::node_t>& owned)
{
  // The same node is passed in twice under two base types: one list drives it each frame, the
  // other owns it.
  core.advancers.add(advancer);
  suicider::own(core.owned, owned);
}

// The value that inverts the puppet's colours while the entry lives.
std::tuple<std::shared_ptr<const void>, bool> invert_value(puppet::puppet_t* puppet, bool flag)
{
  // Without a puppet the flag is still kept, so is_frozen works and a later puppet can be given
  // the same state.
  if (!puppet) return {nullptr, flag};
  std::shared_ptr<bool> value = std::make_shared<bool>(flag);
  puppet->push_invert(value);
  return {value, flag};
}

// The freeze pose held while the entry lives.
std::shared_ptr<const void> freeze_value(puppet::puppet_t* puppet)
{
  if (!puppet) return nullptr;
  const motion_entry_t& freeze = motion_name_table(kFreezeMotion);
  return puppet->add_passive(freeze.name, 4, false, false, freeze.face);
}

// The actor's holder of the kind, made anew when it went stale.
template <class Holder>
std::shared_ptr<Holder> live_holder(std::weak_ptr<Holder>& slot, core::core_t& core)
{
  std::shared_ptr<Holder> holder = slot.lock();
  // update runs before the holder is returned, so the caller appends to an up-to-date list.
  if (holder && holder->valid()) {
    holder->update();
    return holder;
  }
  holder = std::make_shared<Holder>();
  holder->node = core::TAKE_ALONG_HOLDER::implement_t::make(core, holder);
  slot = holder;
  return holder;
}

// Every live entry gets a new value made on the current puppet; expired
// entries leave, the others keeping their order.
template <class Holder, class Make>
void remake_values(const std::weak_ptr<Holder>& slot, Make&& make)
{
  const std::shared_ptr<Holder> holder = slot.lock();
  if (!holder) return;
  std::erase_if(holder->entries, [](const auto& entry) { return entry.object.expired(); });
  // Assigning releases the value made on the former puppet.
  for (auto& entry : holder->entries) entry.value = make();
}

// Takes the opacity from 1 to a target, holds it, and brings it back to 1. With target 0.2, total
// 2 s and both fades 0.5 s, it is 0.6 at 0.25 s, stays at 0.2 until 1.5 s, and is 0.6 again at
// 1.75 s.
class time_alpha_t : public suicider::node_t, public advancer::node_t {
 public:
  time_alpha_t(std::shared_ptr<double> factor_, double to_, double total, double fade_in, double fade_out)
      : factor(std::move(factor_)), to(to_), end_time(total), fade_in_time(fade_in), hold_end(total - fade_out)
  {
  }

  void advance(const inputter::state_t& state) override
  {
    if (!state.live || !(state.dt > 0.0)) return;
    // The phase is chosen by the time before this frame and the value by the time after it. A
    // frame that oversteps a phase is clamped to its end value, so 1.0 is written before a later
    // frame releases the factor.
    const double old = elapsed;
    elapsed += state.dt;
    if (old < fade_in_time) {
      const double t = fade_in_time == 0.0 ? 1.0 : elapsed / fade_in_time;
      set(from + (to - from) * t, from, to);
    } else if (old < hold_end) {
      set(to, to, to);
    } else if (old >= end_time) {
      factor.reset();
      suicide();
    } else {
      const double fade_out = end_time - hold_end;
      const double t = fade_out == 0.0 ? 1.0 : (elapsed - hold_end) / fade_out;
      set(to + (1.0 - to) * t, to, 1.0);
    }
  }

  void set(double value, double a, double b)
  {
    // The bounds are put in order first, because std::clamp needs the lower one first and a fade
    // may run either way.
    if (factor) *factor = std::clamp(value, std::min(a, b), std::max(a, b));
  }

  std::shared_ptr<double> factor;
  double from = 1.0;
  double to;
  double elapsed = 0.0;
  double end_time;
  double fade_in_time;
  double hold_end;
};

// Moves the actor's animated_scale, the base that apply_scale multiplies by the other scale
// factors.
class scaler_t : public advancer::node_t, public suicider::node_t {
 public:
  scaler_t(std::weak_ptr<actor_t> actor_, float start_, float end_, double duration_)
      : actor(std::move(actor_)), start(start_), end(end_), duration(duration_)
  {
  }

  void advance(const inputter::state_t& state) override
  {
    if (!state.live) return;
    const std::shared_ptr<actor_t> owner = actor.lock();
    if (!owner) {
      suicide();
      return;
    }
    elapsed += state.dt;
    if (elapsed < duration) {
      const double t = duration == 0.0 ? 1.0 : elapsed / duration;
      // From 1 to 2 over 0.5 s, the scale at 0.2 s is 1.4.
      const float s = start == end ? start : float(start + (end - start) * t);
      if (s != owner->animated_scale) {
        owner->animated_scale = s;
        owner->apply_scale();
      }
      return;
    }
    // Lands exactly on the end value whatever the length of the last frame; a duration of 0 comes
    // here on the first live advance.
    if (owner->animated_scale != end) {
      owner->animated_scale = end;
      owner->apply_scale();
    }
    suicide();
  }

  std::weak_ptr<actor_t> actor;
  float start;
  float end;
  double elapsed = 0.0;
  double duration;
};

}  // namespace

double hug_lift_time()
{
  // Read on the first call and kept, so a later change of the configuration has no effect.
  static const double time = data::bt_config_double_or(data::config_hug_lift_time, 0.3);
  return time;
}

double hug_set_down_time()
{
  static const double time = data::bt_config_double_or(data::config_hug_set_down_time, 0.3);
  return time;
}

// The raw pointers serve for comparing actors and for quick access; they may be followed only
// after the weak reference beside them has been checked. Starting at once sets the clock to 10 s,
// past the default lift of 0.3 s, so the first prepare goes straight to held.
actor_t::hug_t::hug_t(const std::shared_ptr<hug_t>& self, core::has_3d_t& layer, actor_t& carrier_, actor_t& carried_,
                      bool at_once)
    : carrier(&carrier_),
      carried(&carried_),
      carrier_ref(carrier_.weak_from_this()),
      carried_ref(carried_.weak_from_this()),
      carried_puppet(carried_.puppet),
      elapsed(at_once ? 10.0 : 0.0),
      carrier_position(carrier_.position),
      carrier_offset(carrier_.display_offset)
{
  priority = 1.0f;
  if (carried_.puppet) {
    const motion_entry_t& motion = motion_name_table(kHugMotion);
    hug_token = carried_.puppet->add_passive(motion.name, 5, true, false, motion.face);
    start = carried_.puppet->raw->position;
    // The lift begins at ground height, whatever height the puppet had.
    start.y = 0.0f;
    carrier_.animation_keep.clear();
    // The hug owns this point and the actor's list only watches it, so releasing it takes it out
    // of shown_point.
    mark = std::make_shared<D3DXVECTOR3>(carried_.world_point);
    while (!carried_.hug_marks.empty() && carried_.hug_marks.back().expired()) carried_.hug_marks.pop_back();
    carried_.hug_marks.push_back(mark);
  }
  if (layer.renders) layer.renders->add(self);
  ++render::order_generation;
  own_in_core(*carried_.implement->core, self, self);
}

D3DXVECTOR3 actor_t::hug_t::held_point(float& heading) const
{
  const D3DXVECTOR3 d = carried->position - carrier_position;
  // Direction from carrier to carried, measured from the z axis and wrapped around 0: straight
  // along +z gives 0, along +x gives pi / 2.
  heading = wrap_to_period(kPi / 2.0f - std::atan2(d.z, d.x) + kPi, 2.0f * kPi) - kPi;
  const D3DXVECTOR3 o = polar_point(heading, 0.0f, std::fabs(carrier_offset.x) + 2.0f);
  const float side = std::fabs(heading) < 1.7453292f ? 1.0f : -1.0f;
  // The height grows with the turn away from +z: 0.05 at a heading of 0, 1.025 at pi / 2 and 2.0
  // at pi. The z shift is 0.75 forward or back, by the side chosen above.
  return {o.x + carrier_position.x + carrier_offset.x,
          o.y + carrier_position.y + carrier_offset.y + (std::fabs(heading) / kPi) * 1.95f + 0.05f,
          o.z + carrier_position.z + carrier_offset.z + side * 5.0f * 0.15f};
}

void actor_t::hug_t::prepare(const render::view_state_t&)
{
  // The raw pointer to the carried actor is followed below, so nothing is placed once that actor
  // is gone; advance then ends the hug.
  if (carried_ref.expired()) return;
  const std::shared_ptr<puppet::puppet_t> figure = carried_puppet.lock();
  D3DXVECTOR3 point;
  if (state == lifting || state == held) {
    // When the carrier is gone its last known place is used, and the figure stays held there.
    if (!carrier_ref.expired()) {
      carrier_position = carrier->position;
      carrier_offset = carrier->display_offset;
    }
    float heading = 0.0f;
    point = held_point(heading);
    if (state == lifting) {
      float t = 1.0f;
      // t stays 1 here, so the hop ends exactly on the held point and the change of state makes no
      // jump.
      if (elapsed >= hug_lift_time())
        state = held;
      else
        t = float(elapsed / hug_lift_time());
      point = hop(start, point, t);
    }
    if (figure) {
      figure->set_body_height(0.0f, 0.0f);
      figure->raw->position = point;
      // Turned half round from the direction in which it is held out.
      figure->raw->holder->facing = heading + kPi;
    }
  } else if (state == setting_down) {
    float t = 1.0f;
    if (elapsed >= hug_set_down_time()) {
      state = ended;
      // Once landed, shown_point falls back to the actor's own world point, which is also where
      // this hop ends.
      mark.reset();
    } else {
      t = float(elapsed / hug_set_down_time());
    }
    point = hop(start, carried->world_point, t);
    if (figure) figure->raw->position = point;
  } else {
    return;
  }
  if (mark) *mark = point;
}

void actor_t::hug_t::advance(const inputter::state_t& state_)
{
  // Only the clock waits for a live frame; the ending below is handled on a paused one too.
  if (state_.live) elapsed += state_.dt;
  // A carried actor that went ends its hug: nothing is left to carry.
  if (state != ended && carried_ref.expired()) state = ended;
  if (state != ended) return;
  // Hands the figure back: it takes the actor's own place, heading and body height before the hug
  // pose is released.
  if (const std::shared_ptr<actor_t> actor = carried_ref.lock()) {
    if (const std::shared_ptr<puppet::puppet_t> figure = carried_puppet.lock()) {
      figure->raw->position = actor->world_point;
      figure->raw->holder->facing = actor->heading;
      figure->raw->smooth = 0.01f;
      figure->set_body_height(actor->record->body, 1.0f);
    }
  }
  carried_puppet.reset();
  hug_token.reset();
  carried_ref.reset();
  suicide();
}

void actor_t::hug_t::end(bool at_once)
{
  if (at_once) {
    mark.reset();
    // With the puppet forgotten, neither prepare nor advance can move the figure again, which
    // leaves it free for a new hug.
    carried_puppet.reset();
    hug_token.reset();
    state = ended;
    suicide();
    return;
  }
  // A second call must not restart a set-down that is already under way.
  if (state >= setting_down) return;
  if (const std::shared_ptr<puppet::puppet_t> figure = carried_puppet.lock()) {
    figure->play("HUG_OFF", motion_name_table(kHugMotion).face, 0.0);
    // The way down starts wherever the figure is now, even in the middle of a lift.
    start = figure->raw->position;
  }
  state = setting_down;
  // The clock is shared with the lift; without the reset the time spent held would count and the
  // hop would be over at once.
  elapsed = 0.0;
  hug_token.reset();
}

void actor_t::end_carrying_hug()
{
  if (const std::shared_ptr<hug_t> carrying = hug.lock())
    if (carrying->carried == this) carrying->end(false);
}

void actor_t::hug_by(actor_t& carrier, bool at_once)
{
  if (const std::shared_ptr<hug_t> current = hug.lock()) {
    // Asking again for the same carrier leaves the hug running instead of starting the lift over.
    if (current->carrier == &carrier) return;
    // If this actor is the one carried, the old hug must let go of the puppet at once, because the
    // new hug moves the same puppet.
    current->end(current->carried == this);
    hug.reset();
  }
  hug = pre_shared::make<hug_t>(*implement->layer, carrier, *this, at_once);
}

void actor_t::hug_with(actor_t& carrier)
{
  if (const std::shared_ptr<hug_t> current = hug.lock()) current->end(true);
  // Unlike hug_by, this replaces a hug by the same carrier as well, and the new one starts out
  // held.
  hug = pre_shared::make<hug_t>(*implement->layer, carrier, *this, true);
}

actor_t::shown_point_t actor_t::shown_point()
{
  while (!hug_marks.empty() && hug_marks.back().expired()) hug_marks.pop_back();
  if (!hug_marks.empty()) {
    std::shared_ptr<D3DXVECTOR3> point = hug_marks.back().lock();
    // The shared pointer keeps the mark alive while the caller reads through the raw one. Without
    // a hug it is null, and the raw pointer is good only as long as the actor lives.
    return {point, point.get()};
  }
  return {nullptr, &world_point};
}

void actor_t::take_along(const std::shared_ptr<const void>& object, bool freeze)
{
  if (!object) return;
  core::core_t& core = *implement->core;
  // An entry is added even when freeze is false, because the newest entry decides whether the
  // actor is frozen.
  live_holder(invert_holder, core)->entries.push_back({object, invert_value(puppet.get(), freeze)});
  if (freeze) live_holder(stop_holder, core)->entries.push_back({object, freeze_value(puppet.get())});
}

bool actor_t::is_frozen()
{
  const std::shared_ptr<invert_color_t> holder = invert_holder.lock();
  if (!holder) return false;
  holder->update();
  // With entries true then false the actor is not frozen, until the object of the second one
  // expires.
  return !holder->entries.empty() && std::get<1>(holder->entries.back().value);
}

void actor_t::reapply_take_along()
{
  remake_values(stop_holder, [&] { return freeze_value(puppet.get()); });
  const std::shared_ptr<invert_color_t> inverted = invert_holder.lock();
  if (!inverted) return;
  std::erase_if(inverted->entries, [](const auto& entry) { return entry.object.expired(); });
  // Each entry keeps its own flag, which is why remake_values, with one maker for all, does not
  // serve here.
  for (auto& entry : inverted->entries) entry.value = invert_value(puppet.get(), std::get<1>(entry.value));
}

void actor_t::time_alpha(double to, double total, double fade_in, double fade_out)
{
  std::shared_ptr<time_alpha_t> timer = std::make_shared<time_alpha_t>(add_alpha(1.0), to, total, fade_in, fade_out);
  own_in_core(*implement->core, timer, timer);
}

void actor_t::scale(float target, double time)
{
  const float from = puppet ? puppet->raw->vertical_scale : 1.0f;
  std::shared_ptr<scaler_t> scaler = std::make_shared<scaler_t>(weak_from_this(), from, target, time);
  own_in_core(*implement->core, scaler, scaler);
}

std::shared_ptr<float> actor_t::add_scale_factor(float value)
{
  std::shared_ptr<float> factor = std::make_shared<float>(value);
  // The list holds the factor weakly, so the caller must keep the returned pointer. Dropping it
  // shows only at the next apply_scale.
  scale_factors.push_back(factor);
  if (value != 1.0f) apply_scale();
  return factor;
}

void actor_t::apply_scale()
{
  float s = animated_scale;
  // Multiplies the live factors and drops the expired ones in one pass: an animated scale of 1.2
  // with a factor of 0.5 gives 0.6.
  std::erase_if(scale_factors, [&](const std::weak_ptr<float>& entry) {
    const std::shared_ptr<float> factor = entry.lock();
    if (!factor) return true;
    s *= *factor;
    return false;
  });
  if (!puppet) return;
  puppet->raw->horizontal_scale = s;
  puppet->raw->vertical_scale = s;
}

}  // namespace tobiro::Interface
