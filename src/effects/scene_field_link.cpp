/*
 * Forwards the scripts' requests to the field in scene_field_instance. Without a field the queries
 * answer false and the setters do nothing, while exec creates one.
 */
#include "effects/scene_field_link.h"

#include "effects/scene_mgr.h"

namespace tobiro::effects {

bool scene_field_link_t::active() { return scene_field_instance != nullptr && scene_field_instance->updating != 0; }

bool scene_field_link_t::visible() { return scene_field_instance != nullptr && scene_field_instance->drawing != 0; }

void scene_field_link_t::set_active(bool on)
{
  if (scene_field_instance != nullptr) scene_field_instance->updating = on ? 1 : 0;
}

void scene_field_link_t::set_visible(bool on)
{
  if (scene_field_instance != nullptr) scene_field_instance->drawing = on ? 1 : 0;
}

void scene_field_link_t::exec(bool prefill) { scene_exec(prefill); }

// The field's destructor clears the global pointer, so a second release deletes null, which does
// nothing.
void scene_field_link_t::release() { delete scene_field_instance; }

}  // namespace tobiro::effects
