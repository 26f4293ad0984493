/*
 * Creates, loads, finds and releases field maps, and keeps their shared state in step with the
 * registry of live maps. Load hands CModel a field_load_context_t, which the material hook adds to
 * material by material, then merges the gathered flags and water measurements into field_state().
 * Lookup and the frame update go through the same registry, which a map joins when constructed and
 * leaves when destroyed.
 */
#include "dungeon/field/field_map.h"

#include "backends/field_passes.h"
#include "dungeon/field/field_material_hook.h"
#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/ordered_registry.h"

namespace {

// Every live map in the order made. A floor has a map on each of its cells:
// tearing a floor down stays linear in its cells.
ordered_registry<CFieldMap>& registry()
{
  static ordered_registry<CFieldMap> maps;
  return maps;
}

}  // namespace

const std::vector<CFieldMap*>& field_maps() { return registry().items(); }

CFieldMap::CFieldMap()
{
  ordered_registry<CFieldMap>& maps = registry();
  // The test has to come before add, because an empty registry is what marks the first map. Later
  // maps must not wipe features that loaded models asked for.
  if (maps.empty()) {
    field_state_t& s = field_state();
    release_field_state(s);
    s.features = 0;
    s.pass_mask = 0;
    s.water_point = s.water_normal = D3DXVECTOR3(0, 0, 0);
    s.water_plane = {0, 0, 0, 0};
    field_pass_hook = {};
  }
  maps.add(this);
}

CFieldMap::~CFieldMap()
{
  if (model) model->Release();
  ordered_registry<CFieldMap>& maps = registry();
  maps.remove(this);
  if (maps.empty()) release_field_state(field_state());
}

int32_t CFieldMap::Release()
{
  const int32_t left = --refs;
  if (left == 0) delete this;
  return left;
}

void CFieldMap::Unload()
{
  // The render features belong to every map of the stage: a map giving its
  // model up leaves them as they are.
  name.clear();
  if (model) model->Release();
  model = nullptr;
}

CModel* CFieldMap::Load(const char16_t* path, const CXFileExtend* parser, void* context, const D3DXMATRIX* transform,
                        bool private_copy, uint32_t mesh_options)
{
  if (!path) return nullptr;
  field_load_context_t load;
  load.parser = parser;
  load.context = context;
  // Looked up before the new name is set, since afterwards this map would find itself. Reloading
  // the path it already holds counts as known, so its water isn't averaged in twice.
  const bool known = find_field_map(path) != nullptr;
  if (model) model->Release();
  model = new CModel();
  if (FAILED(model->Load(path, &load, transform, private_copy, mesh_options))) {
    model->Release();
    model = nullptr;
    name.clear();
    return nullptr;
  }
  name = path;
  if (known) return model;
  field_state_t& s = field_state();
  s.features |= load.material_flags | feature_first_load;
  if (load.surfaces > 0) {
    const float n = float(load.surfaces);
    const D3DXVECTOR3 point(float(load.sum_x / n), load.height, float(load.sum_z / n));
    D3DXVECTOR3 normal;
    D3DXVec3Normalize(&normal, &load.normal);
    // A zero normal is taken as no water so far. Otherwise the new values are averaged in
    // pairwise: x at 10, then 20, then 40 gives 15 and then 27.5.
    if (D3DXVec3Dot(&s.water_normal, &s.water_normal) > 0.0f) {
      s.water_point = (s.water_point + point) * 0.5f;
      s.water_normal = (s.water_normal + normal) * 0.5f;
    } else {
      s.water_point = point;
      s.water_normal = normal;
    }
    // The last term puts the point on the plane: normal (0, 1, 0) through height 3 gives {0, 1, 0,
    // -3}.
    s.water_plane = {s.water_normal.x, s.water_normal.y, s.water_normal.z,
                     -D3DXVec3Dot(&s.water_normal, &s.water_point)};
  }
  return model;
}

std::unique_ptr<CXFileExtend> load_xfile_extend(const char16_t* model_path)
{
  if (!model_path) return nullptr;
  std::u16string path = model_path;
  const size_t dot = path.find_last_of(u'.');
  const size_t slash = path.find_last_of(u"\\/");
  // A dot inside a folder name is no extension: "a.b/stage" becomes "a.b/stage.txt".
  if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash)) path.erase(dot);
  path += u".txt";
  if (!file_exists(path.c_str())) return nullptr;
  auto parser = std::make_unique<CXFileExtend>();
  parser->Load(path);
  return parser;
}

CFieldMap* find_field_map(const char16_t* path)
{
  if (!path) return nullptr;
  for (CFieldMap* map : field_maps())
    if (map->model && same_data_name(map->name, path)) return map;
  return nullptr;
}

void update_field_maps(CFieldMap* map, double dt)
{
  if (!map && !field_maps().empty()) map = field_maps().front();
  field_update(dt, map);
}
