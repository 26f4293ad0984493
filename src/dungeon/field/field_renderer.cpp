#include "dungeon/field/field_renderer.h"

#include "backends/field_map.h"
#include "dungeon/field/field_frame.h"
#include "dungeon/field/field_map.h"
#include "dungeon/field/field_material_hook.h"

void install_field_renderer()
{
  field_material_callback = &field_material_hook;
  field_renderer.create = [] { return new CFieldMap(); };
  field_renderer.release = [](CFieldMap* map) { map->Release(); };
  field_renderer.update = &update_field_maps;
  field_renderer.render = [](CFieldMap* map, const SFieldSetting* settings) {
    render_field_scene(nullptr, settings, nullptr, map);
  };
}
