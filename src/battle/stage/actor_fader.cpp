/*
 * Moves one opacity factor of an actor toward the target of the request at the head of a sorted
 * queue. fade_request makes the fader on first need and pushes the request; each live advance then
 * steps the factor through update. With no fading request in front the factor climbs back to 1,
 * and once the queue is empty as well the fader gives up the factor and detaches from the actor.
 */
#include "battle/stage/actor_fader.h"

#include <algorithm>
#include <cmath>

#include "battle/stage/stage_implement.h"
#include "runtime/core.h"
#include "runtime/pre_shared.h"

namespace tobiro::Interface {
namespace {

constexpr double kAtOnceStep = 2.220446049250313e-16;

bool defers(const fade_time_t& time)
{
  return std::holds_alternative<std::monostate>(time) || (std::holds_alternative<bool>(time) && !std::get<bool>(time));
}

bool says_at_once(const fade_time_t& time)
{
  if (const bool* flag = std::get_if<bool>(&time)) return *flag;
  // Zero or negative seconds count as at once, so update does not divide by such a duration.
  if (const double* seconds = std::get_if<double>(&time)) return *seconds <= 0.0;
  return false;
}

struct fade_choice_t {
  bool at_once = false;
  double duration = 0.0;
};

// The front request's time unless it defers, then the fallback; without a
// duration the default, longer for an empty queue or a negative key.
fade_choice_t choose(const std::deque<actor_t::fader_t::request_t>& queue, const fade_time_t& fallback)
{
  const fade_time_t& time = !queue.empty() && !defers(queue.front().time) ? queue.front().time : fallback;
  fade_choice_t choice;
  choice.at_once = says_at_once(time);
  if (const double* seconds = std::get_if<double>(&time))
    choice.duration = *seconds;
  else
    choice.duration = queue.empty() || queue.front().key < 0 ? 0.25 : 0.15;
  return choice;
}

}  // namespace

actor_t::fader_t::fader_t(const std::shared_ptr<fader_t>& self, actor_t& owner)
    : actor(owner.weak_from_this()), factor(owner.add_alpha(1.0))
{
  owner.implement->core->advancers.add(self);
}

void actor_t::fader_t::advance(const inputter::state_t& state)
{
  if (state.live) update(state.dt);
}

void actor_t::fader_t::push(request_t request)
{
  // std::clamp would let a NaN through and spoil the factor for good, so it becomes 0.
  request.target = std::isnan(request.target) ? 0.0 : std::clamp(request.target, 0.0, 1.0);
  const bool at_once = says_at_once(request.time);
  queue.push_front(std::move(request));
  // The new request goes in at the front and the sort is stable, so it lands ahead of older ones
  // with the same key.
  std::stable_sort(queue.begin(), queue.end(), [](const request_t& a, const request_t& b) { return a.key < b.key; });
  while (!queue.empty() && queue.back().owner.expired()) queue.pop_back();
  // Takes effect now instead of on the next frame. If a request with a lower key stays in front,
  // this tiny step hardly moves the factor.
  if (at_once) update(kAtOnceStep);
}

bool actor_t::fader_t::front_active()
{
  while (!queue.empty() && queue.front().owner.expired()) queue.pop_front();
  if (queue.empty()) queue.shrink_to_fit();
  return !queue.empty() && queue.front().fading;
}

void actor_t::fader_t::update(double dt)
{
  if (!factor) return;
  double& a = *factor;
  if (front_active()) {
    const request_t& front = queue.front();
    const double t = front.target;
    if (a != t) {
      // The duration is for the full range from 0 to 1. With 0.25 s and a dt of 0.05 the step is
      // 0.2, so a fade from 1 to 0.3 goes 0.8, 0.6, 0.4, 0.3.
      const fade_choice_t choice = choose(queue, fallback);
      if (choice.at_once)
        a = t;
      else if (a > t)
        a = std::max(a - dt / choice.duration, t);
      else
        a = std::min(a + dt / choice.duration, t);
    }
    // Kept for the time after this request is gone, when the next one defers or the queue is
    // empty.
    fallback = front.time_after;
    return;
  }
  if (a < 1.0) {
    const fade_choice_t choice = choose(queue, fallback);
    a = choice.at_once ? 1.0 : std::min(a + dt / choice.duration, 1.0);
    if (!queue.empty()) fallback = queue.front().time_after;
    return;
  }
  if (!queue.empty()) {
    fallback = queue.front().time_after;
    return;
  }
  // Reached only when opaque with an empty queue. Resetting the actor's pointer may destroy this
  // object, so no member may be used after it; the comparison spares a newer fader.
  factor.reset();
  const std::shared_ptr<actor_t> owner = actor.lock();
  if (owner && owner->fader.get() == this) owner->fader.reset();
}

void actor_t::fade_request(fade_request_t request)
{
  if (request.owner.expired()) return;
  if (!fader) fader = pre_shared::make<fader_t>(*this);
  // A push at once can run update, which may clear the actor's fader; this copy keeps it alive
  // until push returns.
  const std::shared_ptr<fader_t> held = fader;
  held->push(std::move(request));
}

bool actor_t::is_fading() { return fader && fader->front_active(); }

}  // namespace tobiro::Interface
