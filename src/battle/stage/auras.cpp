/*
 * Maps an actor's aura kind to a class and builds the matching aura object. make_aura looks the
 * kind up in a fixed table and picks the type; most classes become a pulse aura, which counts a
 * timer down in tick and calls the aura_emission slot each time it runs out. Auras with the group
 * flag also enter a shared weak list, so that they can be ticked through aura_i without going
 * through advance.
 */
#include "battle/stage/auras.h"

#include <cmath>
#include <limits>

#include "backends/render_view_state.h"
#include "battle/stage/effect_tables.h"
#include "battle/stage/stage_actor.h"
#include "puppet/puppet.h"
#include "runtime/core.h"
#include "runtime/pre_shared.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {
namespace {

constexpr aura_kind_t kPulse2(std::int32_t variant, std::int32_t row)
{
  return {aura_class::pulse2, row, 0.3, variant};
}
constexpr aura_kind_t kElement(std::int32_t element) { return {aura_class::element, 98, 0.1, element}; }

// The index is the aura kind, so the order matters: kind 6 is pulse variant 4 with row 91, kinds
// 14 to 20 are elements 0 to 6, and kind 21 jumps to element 12. A new kind needs kAuraKinds
// raised as well.
constexpr aura_kind_t kAuraTable[kAuraKinds] = {
    {aura_class::smoke, 0, 0.0, 0},  // kind 0 has no aura
    {aura_class::smoke, 33, 0.1, 0},
    {aura_class::watery, 36, 0.1, 0},
    {aura_class::smoke2, 37, 0.1, 0},
    {aura_class::twinkle, 0, 0.0, 0},
    {aura_class::red, 90, 0.075, 0},
    kPulse2(4, 91),
    kPulse2(1, 92),
    {aura_class::angry, 0, 0.0, 0},
    kPulse2(3, 93),
    kPulse2(2, 94),
    kPulse2(6, 95),
    kPulse2(7, 96),
    {aura_class::evasion, 97, 0.15, 0},
    kElement(0),
    kElement(1),
    kElement(2),
    kElement(3),
    kElement(4),
    kElement(5),
    kElement(6),
    kElement(12),
};

}  // namespace

const aura_kind_t* aura_kind(std::int32_t kind)
{
  if (kind < 1 || kind >= kAuraKinds) return nullptr;
  return &kAuraTable[kind];
}

service_slot<aura_emission_t>& aura_emission() { return null_object_slot<aura_emission_t, null_aura_emission_t>(); }
const slot_listing listed_aura_emission{aura_emission};

std::vector<std::weak_ptr<aura_i>>& aura_prerun_list()
{
  static std::vector<std::weak_ptr<aura_i>> list;
  return list;
}

pulse_aura_t::pulse_aura_t(const std::shared_ptr<pulse_aura_t>& self, core::core_t& core,
                           const std::shared_ptr<actor_t>& actor, const aura_kind_t& kind)
    : kind_class(kind.kind_class), detail(kind.detail), period(kind.period)
{
  const effectinf_t* row = find_effectinf(kind.effect_row);
  const float radius = actor->radius();
  if (!row) {
    size = radius;
  } else {
    const effect_fields_t fields = effect_fields(*row);
    // The size is fixed here from the radius of this moment; a later change of radius does not
    // reach it. NaN in value_a selects the row's absolute scale instead.
    size = std::isnan(fields.value_a) ? fields.scale : radius * fields.value_a;
    camera_offset = fields.y_offset;
  }
  owner = actor;
  group = actor->effect_flag != 0;
  a = actor->aura_params.first;
  b = actor->aura_params.second;
  core.advancers.add(self);
  if (group) {
    std::vector<std::weak_ptr<aura_i>>& list = aura_prerun_list();
    // Expired entries are removed wherever they stand, not just at the end.
    std::erase_if(list, [](const std::weak_ptr<aura_i>& entry) { return entry.expired(); });
    list.push_back(std::shared_ptr<aura_i>(self, static_cast<aura_i*>(self.get())));
  }
}

void pulse_aura_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  if (group) {
    const std::shared_ptr<actor_t> actor = owner.lock();
    // A frozen actor holds the timer of a grouped aura where it is; an aura outside the group
    // keeps pulsing.
    if (actor && actor->is_frozen()) return;
  }
  tick(state.dt);
}

void pulse_aura_t::tick(double dt)
{
  // The timer starts at 0, so the first tick emits at once.
  timer -= dt;
  if (timer > 0.0) return;
  const std::shared_ptr<actor_t> actor = owner.lock();
  if (!actor || !actor->puppet) {
    // Infinity minus any step stays infinite, so an aura that has lost its actor or puppet never
    // emits again.
    timer = std::numeric_limits<double>::infinity();
    return;
  }
  const puppet::implement_t& figure = *actor->puppet->raw;
  // A figure at a quarter opacity or less emits nothing, but the period restarts all the same.
  if (figure.opacity > 0.25f) {
    D3DXVECTOR3 point = figure.world_position;
    float emission_size = figure.scale * figure.horizontal_scale * size / 1.75f;
    puppet::pull_toward_camera(point, figure.height + camera_offset, emission_size, render::view_state.eye);
    aura_emission()->emit(kind_class, detail, point, a, b, emission_size, group);
  }
  // The overshoot is dropped rather than carried over, so a tick emits at most once: period 0.1
  // with a step of 0.25 gives one burst, not two.
  timer = period;
}

// Besides unknown kinds, a twinkle kind can also give null, namely when the emission slot holds
// the null object. Callers must allow for that.
std::shared_ptr<aura_i> make_aura(core::core_t& core, const std::shared_ptr<actor_t>& actor, std::int32_t kind)
{
  const aura_kind_t* entry = aura_kind(kind);
  if (!entry) return nullptr;
  switch (entry->kind_class) {
    case aura_class::twinkle:
      return aura_emission()->make_twinkle(core, actor, actor->aura_params.first, actor->aura_params.second);
    case aura_class::angry:
      return make_angry_aura(core, actor);
    default:
      return pre_shared::make<pulse_aura_t>(core, actor, *entry);
  }
}

}  // namespace tobiro::Interface
