/*
 * Forwards the renderer interface to this library's field maps: a created map is given back
 * through Release, while updating and drawing go to the frame functions.
 */
#include "dungeon/field/field_renderer.h"

#include "dungeon/field/field_frame.h"
#include "dungeon/field/field_map.h"

CFieldMap* field_scene_renderer_t::create() { return new CFieldMap(); }

void field_scene_renderer_t::release(CFieldMap* map) { map->Release(); }

void field_scene_renderer_t::update(CFieldMap* map, double dt) { update_field_maps(map, dt); }

void field_scene_renderer_t::render(CFieldMap* map, const SFieldSetting* settings)
{
  render_field_scene(nullptr, settings, nullptr, map);
}
