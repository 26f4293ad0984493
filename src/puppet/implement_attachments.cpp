// The implement's side of its attachments: it hands them the definition's
// attach points and its own locaters, and drives them each sub-step and
// each prepare.
#include <algorithm>

#include "puppet/accessory.h"
#include "puppet/anime_events.h"
#include "puppet/holder.h"
#include "puppet/implement.h"
#include "puppet/load_accelerator.h"
#include "puppet/locater.h"
#include "puppet/locus.h"
#include "puppet/material_anime.h"
#include "puppet/player.h"
#include "puppet/shadow.h"

namespace tobiro::puppet {

namespace {

// Turns an empty name into null. The pointer refers to the caller's string, so it holds only while
// that string lives.
const std::string* optional_name(const std::string& name) { return name.empty() ? nullptr : &name; }

}  // namespace

std::unique_ptr<locater_t> implement_t::find_locater(std::string&& name)
{
  // Moved into a local first, so the caller's string is consumed even when there is no holder.
  const std::string frame = std::move(name);
  if (!holder) return nullptr;
  // Needs the implement to be owned by a shared_ptr already: in a constructor shared_from_this
  // would throw. The holder gets this handle so that a locater can tell whether its model is still
  // there.
  const std::shared_ptr<const void> self = shared_from_this();
  return holder->find_locater(self, frame);
}

std::unique_ptr<locater_t> implement_t::point_locater(std::int32_t index)
{
  // As an unsigned value -1 becomes 4294967295, so the one comparison below refuses negative
  // indexes as well as those past the end.
  const auto i = static_cast<std::uint32_t>(index);
  if (i >= definition->points.size()) return nullptr;
  // Passes a copy, because find_locater consumes its argument and the definition's name must stay.
  return find_locater(std::string(definition->points[i]));
}

void implement_t::set_accessory(std::uint32_t slot, const std::u16string& name)
{
  // Has to outlive the call below: the container is marked in use only while this object is in
  // scope.
  const model_cache_use_t cache;
  puppet::set_accessory(
      accessories, slot, name, definition->accessory_points.get(), definition->points,
      [this](const std::string& point) { return find_locater(std::string(point)); }, cache.container);
}

void implement_t::remove_accessory(std::uint32_t slot) { puppet::remove_accessory(accessories.get(), slot); }

void implement_t::anime_accessory(std::uint32_t slot, const std::string& name, const std::string& next)
{
  puppet::anime_accessory(accessories.get(), slot, optional_name(name), optional_name(next));
}

void implement_t::locus_begin(std::int32_t slot, std::shared_ptr<const locus_param_t> param)
{
  if (layer == nullptr || !param || !definition->trail) return;
  event_context_t* context = event_context();
  if (context == nullptr) return;
  auto trail = puppet::locus_begin(loci, layer, slot, std::move(param), *definition->trail, definition->points,
                                   accessories.get(),
                                   [this](const std::string& point) { return find_locater(std::string(point)); });
  // Ties the trail to the current play. When the player is replaced its context goes too, so
  // step_attachments no longer passes this trail as current and trail_rate stops counting it.
  if (trail) context->trail = trail;
}

void implement_t::set_shadow(const D3DXVECTOR3& shadow_offset, float size, float darkness)
{
  shadow = make_shadow(layer, shadow_offset, size, darkness, definition->shadow_points, definition->points,
                       [this](const std::string& point) { return find_locater(std::string(point)); });
}

// Trails come last because they can start from accessories, which must have been placed for this
// sub-step before they are sampled.
void implement_t::step_attachments(double s)
{
  if (material_anime) material_anime->step(s);
  if (accessories)
    for (const auto& accessory : *accessories)
      if (accessory) accessory->place();
  std::shared_ptr<locus_t> current;
  if (player && player->event_context) current = player->event_context->trail.lock();
  update_loci(loci.get(), current, s);
}

std::uint32_t implement_t::trail_rate()
{
  if (!player || !player->event_context) return 0;
  const auto trail = player->event_context->trail.lock();
  if (!trail || !trail->param) return 0;
  // At least 1, since 0 is the answer for no trail.
  return static_cast<std::uint32_t>(std::max(trail->param->samples_per_second, 1));
}

void implement_t::prepare_attachments(bool placed)
{
  if (shadow) {
    if (placed) {
      shadow->place_position = world_position;
      shadow->place_scale = scaled_horizontal;
    }
    // The alpha is passed on even when nothing was placed, so the shadow fades out with the
    // figure; the update is spared once alpha is 0.
    shadow->set_alpha(static_cast<std::int32_t>(alpha));
    if (alpha > 0) shadow->update(shadow->place_position, shadow->place_scale);
  }
  if (accessories)
    for (const auto& accessory : *accessories)
      if (accessory) accessory->render(alpha);
}

void implement_t::clone_attachments(const implement_t& source)
{
  // Built anew from the source's numbers through set_shadow, so its locaters come from the clone's
  // own holder, which must be in place by now.
  if (source.shadow) set_shadow(source.shadow->offset, source.shadow->size, source.shadow->darkness);
  if (!source.accessories) return;
  const model_cache_use_t cache;
  // Sized like the source's list, with its empty slots left null, so that an accessory keeps its
  // index.
  accessories = std::make_unique<accessory_list_t>(source.accessories->size());
  for (std::size_t i = 0; i < source.accessories->size(); ++i) {
    const auto& from = (*source.accessories)[i];
    if (!from) continue;
    (*accessories)[i] = std::make_shared<accessory_t>(
        from->slot, from->name, from->locater ? from->locater->clone() : nullptr, cache.container);
  }
}

}  // namespace tobiro::puppet
