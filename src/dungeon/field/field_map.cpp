#include "dungeon/field/field_map.h"

#include <algorithm>
#include <unordered_map>

#include "backends/field_passes.h"
#include "dungeon/field/field_material_hook.h"
#include "foundation/data_name.h"
#include "foundation/file_layer.h"

namespace {

// Every live map in the order made. A floor has a map on each of its cells,
// so a map that goes leaves a hole (found through its slot) instead of
// closing the gap at once; the holes are closed, keeping the order, once
// they are half the list or when the list is read. Tearing a floor down
// stays linear in its cells.
struct map_registry_t {
  std::vector<CFieldMap*> list;
  std::unordered_map<const CFieldMap*, std::size_t> slots;
  std::size_t holes = 0;

  void close_holes()
  {
    if (holes == 0) return;
    std::size_t kept = 0;
    for (CFieldMap* map : list)
      if (map) {
        slots[map] = kept;
        list[kept++] = map;
      }
    list.resize(kept);
    holes = 0;
  }
  bool empty() const { return list.size() == holes; }
};

map_registry_t& registry()
{
  static map_registry_t maps;
  return maps;
}

const std::vector<CFieldMap*>& map_list()
{
  registry().close_holes();
  return registry().list;
}

}  // namespace

const std::vector<CFieldMap*>& field_maps() { return map_list(); }

CFieldMap::CFieldMap()
{
  map_registry_t& maps = registry();
  if (maps.empty()) {
    field_state_t& s = field_state();
    release_field_state(s);
    s.features = 0;
    s.pass_mask = 0;
    s.water_point = s.water_normal = D3DXVECTOR3(0, 0, 0);
    s.water_plane = {0, 0, 0, 0};
    field_pass_hook = {};
  }
  maps.slots[this] = maps.list.size();
  maps.list.push_back(this);
}

CFieldMap::~CFieldMap()
{
  if (model) model->Release();
  map_registry_t& maps = registry();
  if (const auto slot = maps.slots.find(this); slot != maps.slots.end()) {
    maps.list[slot->second] = nullptr;
    maps.slots.erase(slot);
    ++maps.holes;
  }
  if (maps.empty()) {
    maps.list.clear();
    maps.holes = 0;
    release_field_state(field_state());
  } else if (2 * maps.holes > maps.list.size()) {
    maps.close_holes();
  }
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
    if (D3DXVec3Dot(&s.water_normal, &s.water_normal) > 0.0f) {
      s.water_point = (s.water_point + point) * 0.5f;
      s.water_normal = (s.water_normal + normal) * 0.5f;
    } else {
      s.water_point = point;
      s.water_normal = normal;
    }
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
  for (CFieldMap* map : map_list())
    if (map->model && same_data_name(map->name, path)) return map;
  return nullptr;
}

void update_field_maps(CFieldMap* map, double dt)
{
  if (!map && !map_list().empty()) map = map_list().front();
  field_update(dt, map);
}
