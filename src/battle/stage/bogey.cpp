/*
 * Ties one actor, the bogey, to another, its master. connect_bogey makes a link whose constructor
 * copies the master's state at once and records it in the seen fields; each advance then compares
 * the master with those fields and passes on only what changed. The bogey's place is the master's
 * position plus an offset kept in polar form, and only that offset glides from current to target.
 * Holds are weak tokens in two lists on the link, one for following and one for the factor lists,
 * and a hold ends when its token dies.
 */
#include "battle/stage/bogey.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "battle/stage/stage_implement.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"
#include "runtime/core.h"

namespace tobiro::Interface {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr double kTimeConstant = 0.1;

std::vector<std::weak_ptr<actor_t::connect_bogey_t>>& all_bogey_links()
{
  static std::vector<std::weak_ptr<actor_t::connect_bogey_t>> links;
  return links;
}

// Trims dead entries from the end only, so some may remain in the middle. That is enough for the
// callers: afterwards the last entry is alive, and the list is empty exactly when nothing in it
// is.
template <class Weak>
void prune_back(std::vector<Weak>& list)
{
  while (!list.empty() && list.back().expired()) list.pop_back();
}

// Brings an angle into the half turn either side of zero, so 270 degrees becomes -90.
float into_half_turn(float a) { return wrap_to_period(a + kPi, kTwoPi) - kPi; }

puppet::holder_t* holder_of(const actor_t& actor)
{
  return actor.puppet && actor.puppet->raw->holder ? actor.puppet->raw->holder.get() : nullptr;
}

float facing_of(const actor_t& actor)
{
  const puppet::holder_t* holder = holder_of(actor);
  return holder ? holder->facing : std::numeric_limits<float>::quiet_NaN();
}

std::uint32_t version_of(const auto& list) { return list ? list->version : 0u; }

template <class T>
void share_list(std::unique_ptr<puppet::factor_list_t<T>>& from, std::unique_ptr<puppet::factor_list_t<T>>& to,
                actor_t::connect_bogey_t::seen_list_t& seen, bool deduplicate, bool always)
{
  const std::vector<std::shared_ptr<T>> live = puppet::puppet_t::share_factors(from);
  std::vector<const void*> ids;
  ids.reserve(live.size());
  for (const auto& entry : live) ids.push_back(entry.get());
  const std::uint32_t version = version_of(from);
  // The copy is skipped only if both the version and the addresses of the live entries match the
  // last look. The addresses serve for comparison and are not followed.
  if (!always && version == seen.version && ids == seen.entries) return;
  seen.version = version;
  seen.entries = std::move(ids);
  puppet::puppet_t::adopt_factors(to, live, deduplicate);
}

}  // namespace

// Decides only whether the holder is turned; the link copies the heading to the actor itself
// either way.
bool turns_figure(const actor_t& actor)
{
  return (actor.record->flags & actor_flag::fixed_heading) == 0 && !actor.is_hugged();
}

float approach_angle(float current, float target, double dt)
{
  if (target == current) return current;
  float t = into_half_turn(target);
  const float c = into_half_turn(current);
  // From 170 degrees toward -170, t becomes 190 and d 20, so a step of 0.05 s moves half of that,
  // to 180. The result is not wrapped and may pass a half turn.
  if (t < c) t += kTwoPi;
  const float d = into_half_turn(t - c);
  if (std::fabs(d) > 0.0017453292f) return float(double(current) + double(d) * dt / kTimeConstant);
  // Returning the target itself, not a near value, makes the two compare equal, which is how
  // advance knows the glide is over.
  return target;
}

float approach_value(float current, float target, double dt)
{
  if (target == current) return current;
  // From 3.0 toward 3.75 a step of 0.02 s covers a fifth of the gap and gives 3.15. A NaN current
  // fails this test and takes the target at once.
  if (std::fabs(target - current) > 0.001f) return float(current + (target - current) * dt / kTimeConstant);
  return target;
}

polar_t bogey_offset(bool other_side, float heading)
{
  // The two angles are 136 and 224 degrees, which add up to a full turn and so mirror each other
  // about the heading.
  return {heading + (other_side ? 3.9095376f : 2.3736477f), 0.0f, 3.75f};
}

float_pair bogey_spot(horizontal_t<int> cell, std::uint32_t direction)
{
  // Each direction is an eighth of a turn: direction 2 gives 90 degrees, which puts the spot at
  // yaw 226.
  const float heading =
      direction < 8 ? float(direction * 2.0 * std::numbers::pi * 0.125) : std::numeric_limits<float>::quiet_NaN();
  const D3DXVECTOR3 centre = cell_world_point(cell);
  const polar_t spot = bogey_offset(false, heading);
  const D3DXVECTOR3 v = polar_point(spot.yaw, spot.pitch, spot.length);
  return {world_to_grid_coord(centre.x + v.x, int(stratum::current_floor_width()), false),
          world_to_grid_coord(centre.z + v.z, int(stratum::current_floor_height()), true)};
}

bogey_link_t newest_bogey_link()
{
  std::vector<std::weak_ptr<actor_t::connect_bogey_t>>& links = all_bogey_links();
  prune_back(links);
  if (links.empty()) return {};
  // After the trim the last link is known to be alive, but its actors may not be, so each is
  // checked and reported as 0 when gone.
  const std::shared_ptr<actor_t::connect_bogey_t> link = links.back().lock();
  const std::shared_ptr<actor_t> bogey = link->bogey.lock();
  const std::shared_ptr<actor_t> master = link->master.lock();
  return {bogey ? bogey->record->id : 0, bogey ? bogey->unit : 0, master ? master->unit : 0};
}

actor_t::connect_bogey_t::connect_bogey_t(const std::shared_ptr<connect_bogey_t>& self, implement_t& impl,
                                          const std::shared_ptr<actor_t>& master_,
                                          const std::shared_ptr<actor_t>& bogey_)
    : master(master_), bogey(bogey_)
{
  order = kOrder;
  // Without both actors the link never joins the advancers and stays idle.
  if (!master_ || !bogey_) return;
  actor_t& m = *master_;
  actor_t& b = *bogey_;
  impl.core->advancers.add(self);
  mirror_passive(m, b);
  // Target and current start equal, so the bogey is set straight onto its spot without a glide.
  target = current = bogey_offset(false, facing_of(m));
  offset = polar_point(current.yaw, current.pitch, current.length);
  seen_position = m.position;
  seen_scale = m.animated_scale;
  seen_heading = m.heading;
  seen_lean = m.lean;
  if (const puppet::holder_t* holder = holder_of(m)) seen_mirror = holder->flip;
  if (m.puppet) seen_smooth = m.puppet->raw->smooth;
  b.set_position(seen_position + offset);
  if (b.animated_scale != m.animated_scale) {
    b.animated_scale = m.animated_scale;
    b.apply_scale();
  }
  b.heading = m.heading;
  b.lean = m.lean;
  puppet::holder_t* holder = holder_of(b);
  if (holder && turns_figure(b)) {
    holder->facing = b.heading + b.heading_offset;
    holder->snap_facing();
    holder->view_yaw = b.lean;
    holder->snap_facing();
  }
  if (b.puppet) {
    b.puppet->raw->smooth = seen_smooth;
    b.puppet->set_mirror(seen_mirror);
  }
  // Passing false forces a full copy, since the empty seen lists could otherwise pass for an
  // unchanged master.
  share_lists(m, b, false);
  if (b.puppet) lift = b.puppet->add_height_offset(0.1f);
}

void actor_t::connect_bogey_t::mirror_passive(actor_t& m, actor_t& b)
{
  if (!m.puppet || !b.puppet) return;
  const std::shared_ptr<puppet::implement_t::passive_t> passive = m.puppet->current_passive();
  if (!passive) return;
  // Only the newest mirror is compared. When a passive ends and the one before it returns, advance
  // has already popped the ended pair, so the earlier copy is found again and not made twice.
  if (!mirrors.empty() && mirrors.back().first.lock() == passive) return;
  mirrors.emplace_back(passive, b.puppet->copy_passive(*passive));
}

void actor_t::connect_bogey_t::share_lists(actor_t& m, actor_t& b, bool deduplicate)
{
  if (!m.puppet || !b.puppet) return;
  puppet::implement_t& from = *m.puppet->raw;
  puppet::implement_t& to = *b.puppet->raw;
  const bool always = !deduplicate;
  share_list(from.color_factors, to.color_factors, seen_lists[0], deduplicate, always);
  share_list(from.brightness_factors, to.brightness_factors, seen_lists[1], deduplicate, always);
  share_list(from.opacity_factors, to.opacity_factors, seen_lists[2], deduplicate, always);
  const std::vector<std::shared_ptr<bool>> inverted = m.puppet->share_invert();
  std::vector<const void*> ids;
  for (const auto& entry : inverted) ids.push_back(entry.get());
  // This return leaves the whole function, so the invert entries have to stay the last thing
  // shared.
  if (!always && from.invert_version == seen_invert.version && ids == seen_invert.entries) return;
  seen_invert.version = from.invert_version;
  seen_invert.entries = std::move(ids);
  b.puppet->adopt_invert(inverted, deduplicate);
}

void actor_t::connect_bogey_t::advance(const inputter::state_t& state)
{
  const std::shared_ptr<actor_t> m = master.lock();
  const std::shared_ptr<actor_t> b = bogey.lock();
  if (!m || !b) return;
  prune_back(follow_holds);
  prune_back(look_holds);
  // While a hold is alive the seen fields stay as they were, so whatever the master changed
  // meanwhile shows up as a difference on the first advance after it.
  const bool follow = follow_holds.empty();
  bool moved = false;
  if (follow) {
    while (!mirrors.empty() && mirrors.back().first.expired()) mirrors.pop_back();
    mirror_passive(*m, *b);
    bool aim = false;
    puppet::holder_t* holder = holder_of(*b);
    const bool turns = holder && turns_figure(*b);
    if (m->position.x != seen_position.x || m->position.y != seen_position.y || m->position.z != seen_position.z) {
      seen_position = m->position;
      moved = true;
    }
    if (m->animated_scale != seen_scale) {
      seen_scale = m->animated_scale;
      if (b->animated_scale != seen_scale) {
        b->animated_scale = seen_scale;
        b->apply_scale();
      }
      aim = true;
    }
    if (m->heading != seen_heading) {
      seen_heading = m->heading;
      b->heading = seen_heading;
      // The actor's own heading offset is added for the holder only; put_puppet_at subtracts it
      // again.
      if (turns) holder->facing = seen_heading + b->heading_offset;
      aim = true;
    }
    if (m->lean != seen_lean) {
      seen_lean = m->lean;
      b->lean = seen_lean;
      if (turns) holder->view_yaw = seen_lean;
    }
    if (const puppet::holder_t* master_holder = holder_of(*m); master_holder && master_holder->flip != seen_mirror) {
      seen_mirror = master_holder->flip;
      if (b->puppet) b->puppet->set_mirror(seen_mirror);
    }
    if (m->puppet && b->puppet) {
      const float smooth = m->puppet->raw->smooth;
      // NaN differs from itself, so without the second test a NaN smooth would be written again on
      // every advance.
      if (smooth != seen_smooth && !(std::isnan(smooth) && std::isnan(seen_smooth))) {
        seen_smooth = smooth;
        b->puppet->raw->smooth = smooth;
      }
    }
    if (aim) target = bogey_offset(false, facing_of(*m));
  }
  if (follow != following) {
    following = follow;
    if (follow) {
      // When following resumes, the offset is measured from where the bogey now stands, so it
      // glides back to its spot instead of jumping. seen_position must already hold the master's
      // new position, hence this comes after the comparisons above.
      offset = b->position - seen_position;
      current = polar_of(offset);
    }
  }
  const bool off_target = current.yaw != target.yaw || current.pitch != target.pitch || current.length != target.length;
  // The glide turns only the offset; the master's own movement is added in full, so the bogey does
  // not lag behind a walking master. With no time passing, the branch below still carries it
  // along.
  if (state.live && state.dt > 0.0 && off_target) {
    current.yaw = approach_angle(current.yaw, target.yaw, state.dt);
    current.pitch = approach_value(current.pitch, target.pitch, state.dt);
    current.length = approach_value(current.length, target.length, state.dt);
    offset = polar_point(current.yaw, current.pitch, current.length);
    b->set_position(seen_position + offset);
  } else if (moved) {
    b->set_position(seen_position + offset);
  }
  if (look_holds.empty()) share_lists(*m, *b, true);
}

// The bogey is given the link itself, while the master's list and the global list hold it weakly
// and so do not keep it alive.
void actor_t::connect_bogey(actor_t& bogey)
{
  const std::shared_ptr<actor_t> b = bogey.shared_from_this();
  const std::shared_ptr<actor_t> m = shared_from_this();
  std::shared_ptr<connect_bogey_t> link = pre_shared::make<connect_bogey_t>(*implement, m, b);
  b->bogey_link = link;
  std::vector<std::weak_ptr<connect_bogey_t>>& all = all_bogey_links();
  prune_back(all);
  prune_back(bogey_links);
  bogey_links.push_back(link);
  all.push_back(link);
}

void actor_t::hold_bogeys(const std::weak_ptr<const void>& token, std::uint32_t flags)
{
  if (bogey_links.empty() || token.expired()) return;
  // One pass both drops dead links and adds the token: bit 1 holds the following, bit 2 the factor
  // lists, 3 both. Bogeys connected later are not held by this token.
  std::erase_if(bogey_links, [&](const std::weak_ptr<connect_bogey_t>& entry) {
    const std::shared_ptr<connect_bogey_t> link = entry.lock();
    if (!link) return true;
    if (flags & 1u) link->follow_holds.push_back(token);
    if (flags & 2u) link->look_holds.push_back(token);
    return false;
  });
}

// The caller keeps the returned token for as long as the bogeys should stay put; its value means
// nothing, only its lifetime. Factor lists are still shared meanwhile. Null means there was
// nothing to suspend.
std::shared_ptr<void> actor_t::suspend_bogeys()
{
  if (bogey_links.empty()) return nullptr;
  std::shared_ptr<int> token = std::make_shared<int>(0);
  hold_bogeys(token, 1u);
  return token;
}

// Moves the puppet alone and leaves the actor's position as it is. With behind set, the point is
// taken as the master's cell and the puppet goes to the bogey spot for the direction shown.
void actor_t::put_puppet_at(bool behind, float_pair p)
{
  if (!puppet) return;
  float_pair at = p;
  if (behind) {
    const puppet::holder_t* holder = holder_of(*this);
    const float shown = holder && turns_figure(*this) ? holder->facing - heading_offset : heading;
    // The cast turns a negative direction into a large number, which bogey_spot answers with NaN
    // like any other direction past 7.
    at = bogey_spot(float_to_grid_point(p), std::uint32_t(yaw_to_dir(shown)));
  }
  const D3DXVECTOR3 point = grid_world_point(at);
  puppet->raw->position = {point.x, 0.0f, point.z};
}

}  // namespace tobiro::Interface
