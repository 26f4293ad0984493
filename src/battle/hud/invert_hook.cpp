/*
 * Hands out one guard that the layer itself keeps only weakly, so the request ends with its last
 * holder. A request that finds no live guard first points the field objects' draw callbacks at the
 * layer's hook.
 */
#include "battle/hud/invert_hook.h"

#include <optional>

#include "backends/field_model.h"
#include "backends/render_state.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {

std::shared_ptr<void> cockpit_invert_hook(core::has_3d_t& layer)
{
  core::has_3d_t::implement_t& raw = *layer.raw;
  if (std::shared_ptr<void> running = raw.invert.lock()) return running;
  for (CModel* object : raw.field_objects) {
    object->draw_callback = core::has_3d_t::implement_t::field_object_draw_hook;
    object->draw_user = &raw;
  }
  auto guard = std::make_shared<std::optional<graphic::auto_invert_texture01_t>>();
  raw.invert = guard;
  return guard;
}

}  // namespace tobiro::Interface
