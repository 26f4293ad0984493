// The preload cache of unit puppets and the actor's form change: a new
// main puppet for another kind or scale that stands where the old one
// stood and carries over its accessories, factors, holders and auras.
#include <array>
#include <cmath>

#include "battle/stage/actor_records.h"
#include "battle/stage/auras.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "puppet/accessory.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"

namespace tobiro::Interface {
namespace {

// Marker kinds below this keep their recorded state through a form change.
constexpr std::int32_t kFirstUnrecordedKind = 7;
// The one kind from 7 up that keeps its recorded state too.
constexpr std::int32_t kAlwaysRecordedKind = 13;

void carry_placement(puppet::puppet_t& from, puppet::puppet_t& to)
{
  to.raw->position = from.raw->position;
  to.raw->offset = from.raw->offset;
  puppet::holder_t* old_holder = from.raw->holder.get();
  puppet::holder_t* new_holder = to.raw->holder.get();
  if (old_holder && new_holder) {
    new_holder->facing = old_holder->facing;
    new_holder->view_yaw = old_holder->view_yaw;
    // The facing must be copied before it is snapped, so that the new figure starts out turned
    // like the old one.
    new_holder->snap_facing();
  }
  to.raw->smooth = from.raw->smooth;
  to.set_body_height(from.raw->height, 1.0f);
}

void carry_accessories(const puppet::puppet_t& from, puppet::puppet_t& to)
{
  if (!from.raw->accessories) return;
  // Accessories not shown are left behind; the others are set anew on the new puppet by slot and
  // name.
  for (const std::shared_ptr<puppet::accessory_t>& accessory : *from.raw->accessories)
    if (accessory && accessory->shown) to.raw->set_accessory(accessory->slot, accessory->name);
}

void carry_factors(const puppet::puppet_t& from, puppet::puppet_t& to)
{
  using puppet::puppet_t;
  // Running fades write into factors they share with the puppet, so these must reach the new
  // puppet for the fades to go on showing.
  puppet_t::adopt_factors(to.raw->color_factors, puppet_t::share_factors(from.raw->color_factors), false);
  puppet_t::adopt_factors(to.raw->brightness_factors, puppet_t::share_factors(from.raw->brightness_factors), false);
  puppet_t::adopt_factors(to.raw->opacity_factors, puppet_t::share_factors(from.raw->opacity_factors), false);
}

}  // namespace

void implement_t::preload_unit_puppet(std::int32_t kind)
{
  if (!preload_cache) preload_cache = std::make_unique<std::map<std::int32_t, std::shared_ptr<unit_puppet_t>>>();
  // The lookup inserts a null entry for a new kind and the build fills it through the reference.
  // If the build gives null, the next call tries again.
  std::shared_ptr<unit_puppet_t>& entry = (*preload_cache)[kind];
  if (!entry) entry = build_preload_puppet(*this, kind);
}

void implement_t::preload_unit_puppets(const std::vector<std::int32_t>& kinds)
{
  for (std::int32_t kind : kinds) preload_unit_puppet(kind);
}

void actor_t::change_form(std::int32_t new_kind, float scale, float opacity, std::int32_t marker_kind)
{
  // Same kind and scale: the puppet stays and only its opacity factor changes. Full opacity needs
  // no factor at all.
  if (record != nullptr && kind == new_kind && current_scale == scale) {
    if (opacity == 1.0f)
      alpha_factor.reset();
    else
      alpha_factor = add_alpha(opacity);
  } else {
    std::array<bool, kAuraKinds> had_aura{};
    // Noted before the puppet is swapped, because the loop below sets every aura again from these
    // flags.
    for (std::size_t i = 0; i < auras.size(); ++i) had_aura[i] = auras[i] != nullptr;
    const actorinf_t* new_record = find_actorinf(new_kind);
    // This return and the one after the build come before the old puppet is moved out, so a failed
    // change leaves the actor, its marker and its bob as they were.
    if (new_record == nullptr) return;
    unit_puppet_t built = build_unit_puppet(*implement, *new_record, effect_flag, scale, opacity, puppet_flag, true);
    if (!built.puppet) return;
    // Keeps the old puppet alive while the carry helpers read from it.
    const std::shared_ptr<puppet::puppet_t> old = std::move(puppet);
    puppet = std::move(built.puppet);
    if (old) {
      carry_placement(*old, *puppet);
      carry_accessories(*old, *puppet);
      carry_factors(*old, *puppet);
    }
    // Must follow the swap, since the inverted colours and freeze poses are made anew on the
    // actor's current puppet.
    reapply_take_along();
    alpha_factor = std::move(built.alpha);
    puppet->raw->set_shadow(D3DXVECTOR3(0.0f, 0.0f, -new_record->depth), new_record->shadow, float(shadow_value));
    current_scale = scale;
    // A scale of 1.5 on a base of 1.2 gives a ratio of 1.25.
    scale_ratio = scale / base_scale;
    kind = new_kind;
    record = new_record;
    puppet->refresh(0.0);
    for (std::int32_t aura = 0; aura < kAuraKinds; ++aura)
      set_aura(*implement->core, aura_spec_t{aura, aura_params.first, aura_params.second}, had_aura[std::size_t(aura)]);
  }
  // Runs for both branches, so even a change of opacity alone starts the bob of a floating actor
  // over.
  if (record != nullptr) set_floating((record->flags & actor_flag::floating) != 0);
  // A marker kind of 0 asks for the kind the marker began with.
  marker.kind = marker_kind == 0 ? marker.initial_kind : marker_kind;
  // Kinds 1 to 6 and 13 return with their record untouched; a kind of 0, 7 to 12 or above 13 goes
  // on and loses it.
  if (marker.kind >= 1 && marker.kind < kFirstUnrecordedKind) return;
  if (marker.kind == kAlwaysRecordedKind) return;
  marker.recorded = false;
  implement->recorded_markers.for_change().erase(unit);
}

}  // namespace tobiro::Interface
