#include "battle/stage/warp.h"

#include <cmath>
#include <limits>

#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "battle/stage/stage_math.h"
#include "battle/stage/stage_sound.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/suicider.h"

namespace tobiro::Interface {
namespace {

constexpr double kWarpTime = 0.2;
constexpr double kReturnShowDelay = 0.3;

// The value of the way from `from` to `to` at elapsed of duration.
float ramp(float from, float to, double elapsed, double duration)
{
  if (from == to) return from;
  const double f = duration == 0.0 ? 1.0 : elapsed / duration;
  return float(from + (to - from) * f);
}

void own_in_core(core::core_t& core, const auto& node)
{
  core.advancers.add(node);
  suicider::own(core.owned, node);
}

float direction_heading_of(std::int32_t direction)
{
  const horizontal_t<int>& step = dir_offset(direction);
  if (step.x == 0 && step.y == 0) return std::numeric_limits<float>::quiet_NaN();
  return float(std::atan2(double(step.y), double(step.x))) + 1.5707964f;
}

}  // namespace

class warp_executor_t::scale_down_t : public suicider::node_t, public advancer::node_t {
 public:
  scale_down_t(std::shared_ptr<puppet::puppet_t> ghost_, float from_)
      : ghost(std::move(ghost_)),
        from(from_),
        base_horizontal(ghost->raw->horizontal_scale),
        base_vertical(ghost->raw->vertical_scale)
  {
  }

  void advance(const inputter::state_t& state) override
  {
    if (!state.live) return;
    elapsed += state.dt;
    if (elapsed < duration) {
      const float v = ramp(from, to, elapsed, duration);
      ghost->raw->horizontal_scale = v * base_horizontal;
      ghost->raw->vertical_scale = v * base_vertical;
      return;
    }
    suicide();
  }

  std::shared_ptr<puppet::puppet_t> ghost;
  double elapsed = 0.0;
  double duration = kWarpTime;
  float from;
  float to = 0.0f;
  float base_horizontal;
  float base_vertical;
};

class warp_executor_t::scale_up_t : public suicider::node_t, public suicider::has_on_suicide, public advancer::node_t {
 public:
  explicit scale_up_t(actor_t& owner) : actor(owner.weak_from_this()), factor(owner.add_scale_factor(0.0f)) {}

  void advance(const inputter::state_t& state) override
  {
    if (!state.live) return;
    elapsed += state.dt;
    if (duration <= elapsed) {
      value = to;
      suicide();
      return;
    }
    const float v = ramp(from, to, elapsed, duration);
    if (v == value) return;
    value = v;
    *factor = v;
    if (const std::shared_ptr<actor_t> owner = actor.lock()) owner->apply_scale();
  }

  void on_suicide(bool) override
  {
    factor.reset();
    if (const std::shared_ptr<actor_t> owner = actor.lock()) owner->apply_scale();
  }

  std::weak_ptr<actor_t> actor;
  double elapsed = 0.0;
  double duration = kWarpTime;
  float from = 0.0f;
  float to = 1.0f;
  float value = 0.0f;
  std::shared_ptr<float> factor;
};

std::shared_ptr<warp_executor_t> executor_for(warp_t& warp, actor_t& actor)
{
  if (actor.unit != warp.unit) return nullptr;
  if (std::shared_ptr<warp_executor_t> live = warp.made.lock()) return live;
  std::shared_ptr<warp_executor_t> fresh = pre_shared::make<warp_executor_t>(actor, warp.route, warp.returns);
  warp.made = fresh;
  return fresh;
}

warp_executor_t::warp_executor_t(const std::shared_ptr<warp_executor_t>&, actor_t& actor_,
                                 std::shared_ptr<const relocation_t> route_, bool returns_)
    : actor(actor_.weak_from_this()), route(std::move(route_)), returns(returns_), stage_alive(actor_.implement->alive)
{
  const relocation_t fallback;
  const relocation_t& way = route ? *route : fallback;
  const float height_add = way.end_direction == 4 ? 0.5f : 2.0f;
  const std::shared_ptr<puppet::puppet_t> ghost =
      depart(actor_, cell_world_point(way.end_cell), way.end_direction, height_add);
  if (!ghost || !actor_.is_fading()) return;
  ghost_alpha = ghost->add_alpha(0.0);
  if (!ghost_alpha) ghost_alpha = std::make_shared<double>(0.0);
  actor_.fade_request({.owner = ghost_alpha, .key = -2, .time = true, .time_after = true});
}

warp_executor_t::~warp_executor_t()
{
  // The stage may be going down around this executor: its actor has no
  // stage to return on, and a new chain would outlive it.
  const std::shared_ptr<actor_t> owner = actor.lock();
  if (returns && owner && !stage_alive.expired()) {
    const relocation_t fallback;
    const relocation_t& way = route ? *route : fallback;
    const std::shared_ptr<puppet::puppet_t> ghost =
        depart(*owner, cell_world_point(way.start_cell), way.start_direction, 0.0f);
    if (ghost && ghost_alpha) {
      implement_t& impl = *owner->implement;
      std::shared_ptr<double> shown = ghost->add_alpha(1.0);
      std::shared_ptr<wait_time_t> wait = std::make_shared<wait_time_t>(&impl, kReturnShowDelay);
      impl.second_driver->push(wait);
      wait->push(std::make_shared<callback_t>(&impl, [shown] {}));
    }
  }
}

std::shared_ptr<puppet::puppet_t> warp_executor_t::depart(actor_t& owner, const D3DXVECTOR3& point,
                                                          std::int32_t direction, float height_add)
{
  core::core_t& core = *owner.implement->core;
  float s = 1.0f;
  if (const std::shared_ptr<scale_up_t> growing = scale_up.lock()) {
    s = growing->value;
    growing->suicide();
  }
  const unit_puppet_t built =
      build_unit_puppet(*owner.implement, *owner.record, owner.effect_flag, 1.0f, 1.0f, 0, true);
  const std::shared_ptr<puppet::puppet_t>& ghost = built.puppet;
  if (ghost && owner.puppet) {
    puppet::implement_t& from = *owner.puppet->raw;
    puppet::implement_t& to = *ghost->raw;
    to.position = from.position;
    to.offset = from.offset;
    if (from.holder && to.holder) {
      to.holder->facing = from.holder->facing;
      to.holder->view_yaw = from.holder->view_yaw;
      to.holder->snap_facing();
    }
    puppet::puppet_t::adopt_factors(to.color_factors, puppet::puppet_t::share_factors(from.color_factors), false);
    puppet::puppet_t::adopt_factors(to.brightness_factors, puppet::puppet_t::share_factors(from.brightness_factors),
                                    false);
    to.smooth = from.smooth;
    ghost->set_body_height(from.height, 1.0f);
    if (owner.alpha_factor) {
      if (!to.opacity_factors) to.opacity_factors = std::make_unique<puppet::factor_list_t<double>>();
      to.opacity_factors->entries.push_back(owner.alpha_factor);
      to.opacity_factors->bump();
    }
    own_in_core(core, std::make_shared<scale_down_t>(ghost, s * owner.current_scale));
  }
  std::shared_ptr<scale_up_t> growing = std::make_shared<scale_up_t>(owner);
  own_in_core(core, growing);
  scale_up = growing;
  owner.set_position(point);
  owner.heading = direction_heading_of(direction);
  if (owner.puppet && owner.puppet->raw->holder && (owner.record->flags & actor_flag::fixed_heading) == 0 &&
      !owner.is_hugged())
    owner.puppet->raw->holder->facing = owner.heading + owner.heading_offset;
  if (owner.puppet) owner.puppet->set_body_height(owner.record->body + height_add, 1.0f);
  stage_sound()->play(u"sb036", 1.0f);
  return ghost;
}

}  // namespace tobiro::Interface
