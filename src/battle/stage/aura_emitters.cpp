/*
 * Turns aura classes into particle bursts and runs the auras that keep one lasting effect on an
 * actor. The burst half is stateless: emit works out width and height and passes them to whatever
 * object the aura_bursts slot holds. A resident aura spawns its effect once, in its constructor;
 * from then on advance decides how much time passes, and tick places, fades and ages the effect
 * until the figure or the effect is gone. Constructor and tick both take place, width and opacity
 * from emit_point, so the first frame matches the later ones.
 */
#include "battle/stage/aura_emitters.h"

#include <algorithm>
#include <cmath>

#include "backends/render_view_state.h"
#include "battle/stage/effect_tables.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_effects.h"
#include "effects/effect.h"
#include "puppet/puppet.h"
#include "runtime/core.h"
#include "runtime/pre_shared.h"
#include "shell/ambient_pace.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

using tobiro::effects::CEffect;

namespace tobiro::Interface {
namespace {

constexpr std::int32_t kResidentSingly = 38;
constexpr float kSmokeHeight = 0.7f;
constexpr float kBurstHeight = 1.2f;

}  // namespace

service_slot<aura_bursts_t>& aura_bursts() { return null_object_slot<aura_bursts_t, null_aura_bursts_t>(); }
const slot_listing listed_aura_bursts{aura_bursts};

void stage_aura_emission_t::emit(aura_class kind_class, std::int32_t detail, const D3DXVECTOR3& point, float a, float b,
                                 float size, bool group)
{
  // The scope lasts until emit returns, so it has to be opened before the switch for the burst to
  // be made under it.
  effect_group_scope_t scope(!group);
  aura_bursts_t& bursts = *aura_bursts();
  // Size widens a burst but does not raise it: size 2, a 1.5 and b 1 give a watery burst 3 wide
  // and 1.2 high.
  const float width = size * a;
  switch (kind_class) {
    case aura_class::smoke:
      bursts.smoke_burst(point, width, b * kSmokeHeight);
      return;
    case aura_class::smoke2:
      bursts.smoke_burst({point.x, point.y, point.z - 1.0f}, width, b * kSmokeHeight);
      return;
    case aura_class::watery:
      bursts.watery_burst(point, width, b * kBurstHeight);
      return;
    case aura_class::red:
      bursts.red_burst(point, width, b * kBurstHeight);
      return;
    case aura_class::evasion:
      bursts.evasion_burst(point, width, b * kBurstHeight);
      return;
    case aura_class::element:
      bursts.element_burst(point, width, b * kBurstHeight, detail);
      return;
    case aura_class::pulse2:
      bursts.pulse_burst(point, width, b * kBurstHeight, detail);
      return;
    // Twinkle and angry end here without a burst; make_aura builds other aura types for them.
    default:
      return;
  }
}

std::shared_ptr<aura_i> stage_aura_emission_t::make_twinkle(core::core_t& core, const std::shared_ptr<actor_t>& actor,
                                                            float a, float b)
{
  return pre_shared::make<twinkle_aura_t>(core, actor, a, b);
}

std::int32_t effect_alpha_of(double alpha)
{
  const double byte = std::trunc(alpha * 255.0);
  // The negated test also catches NaN, which must not reach the integer cast. Opacity 0.5 gives
  // 127.5 and so 127; 0.003 gives 0.765 and so 0.
  if (!(byte > 0.0)) return 0;
  return byte >= 255.0 ? 255 : std::int32_t(byte);
}

// Takes its own shared pointer as self, because the advancers and the pre-run list need one while
// the object is still being built.
resident_aura_t::resident_aura_t(const std::shared_ptr<resident_aura_t>& self, core::core_t& core,
                                 const std::shared_ptr<actor_t>& actor, float a_, float b_)
{
  owner = actor;
  group = actor->effect_flag != 0;
  a = a_;
  b = b_;
  const singlyinf_t* record = find_singlyinf(kResidentSingly);
  float height = 0.0f;
  if (!record) {
    size = actor->radius();
  } else {
    const singly_fields_t fields = singly_fields(*record);
    // A NaN factor means the record gives an absolute scale; otherwise the size follows the
    // actor's radius, so radius 0.5 with factor 2 gives 1.
    size = std::isnan(fields.scale_factor) ? fields.scale : actor->radius() * fields.scale_factor;
    height = fields.height;
  }
  camera_offset = height;
  emit_point_t at;
  // emit_point reads owner, size and camera_offset, so all three must be set by now. Without a
  // record or a figure no effect is spawned, yet the aura is still registered below.
  if (record && emit_point(at)) {
    effect_group_scope_t scope(!group);
    effects::EffectSpawnParam block;
    block.id = singly_fields(*record).effect;
    block.position = {at.position.x, at.position.y, at.position.z};
    block.scale = at.width * a;
    effect = stage_effects()->spawn_held(block);
    CEffect* made = effect.get();
    self_updating = made && made->registered();
    if (made) made->SetAlpha(effect_alpha_of(at.alpha));
  }
  core.advancers.add(self);
  if (group) {
    std::vector<std::weak_ptr<aura_i>>& list = aura_prerun_list();
    while (!list.empty() && list.back().expired()) list.pop_back();
    // The aliasing pointer shares self's ownership but points at the aura_i base, so the weak
    // entry expires together with the aura.
    list.push_back(std::shared_ptr<aura_i>(self, static_cast<aura_i*>(self.get())));
  }
}

resident_aura_t::~resident_aura_t() { drop_effect(); }

bool resident_aura_t::emit_point(emit_point_t& out) const
{
  const std::shared_ptr<actor_t> actor = owner.lock();
  if (!actor || !actor->puppet || !actor->puppet->raw) return false;
  const puppet::implement_t& figure = *actor->puppet->raw;
  out.position = figure.world_position;
  out.width = figure.scale * figure.horizontal_scale * size;
  puppet::pull_toward_camera(out.position, figure.height + camera_offset, out.width, render::view_state.eye);
  out.alpha = figure.opacity;
  return true;
}

// An owned effect goes with its pointer; one known only by its handle is looked up and deleted
// here if it still exists. Clearing the handle last keeps a later call, such as the destructor's,
// from reaching the same effect again.
void resident_aura_t::drop_effect()
{
  if (effect.owned) {
    effect.owned.reset();
  } else if (CEffect* held = effect.get()) {
    delete held;
  }
  effect = {};
}

void resident_aura_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  // An aura is an idle motion: it keeps the screen's idle pace.
  double dt = state.dt * ambient_factor();
  // With the idle pace at zero the whole tick is skipped, so the effect is not moved or faded
  // either.
  if (dt == 0.0 && state.dt != 0.0) return;
  const std::shared_ptr<actor_t> actor = owner.lock();
  // Freezing stops only the effect's age: the tick still runs with zero time, so the effect stays
  // on the figure and follows its opacity.
  if (actor && actor->is_frozen() && !self_updating) dt = 0.0;
  tick(dt);
}

void resident_aura_t::tick(double dt)
{
  if (!effect.owned && effect.held.slot < 0) return;
  CEffect* current = effect.get();
  if (!current) {
    effect = {};
    return;
  }
  emit_point_t at;
  if (!emit_point(at)) {
    drop_effect();
    return;
  }
  const std::int32_t alpha = effect_alpha_of(at.alpha);
  current->SetAlpha(alpha);
  // At alpha 0 the old place and scale are kept, but the effect goes on ageing below.
  if (alpha > 0) {
    current->SetPosition(at.position);
    current->SetScale(at.width * a);
  }
  // A registered effect is updated elsewhere; ageing it here too would run it at double speed.
  if (self_updating) return;
  current->time += dt;
  if (!current->Update(dt)) drop_effect();
}

}  // namespace tobiro::Interface
