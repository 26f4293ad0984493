/*
 * Turns a path and a few options into a reference-counted field map, with the global texture
 * reduction in force only during the load.
 */
#include "dungeon/field/objects/object_loading.h"

#include <algorithm>

#include "backends/d3d_texture.h"
#include "dungeon/field/field_map.h"
#include "foundation/resource_paths.h"
#include "platform/d3dx9_mesh.h"
#include "shell/settings.h"

namespace ferrow {

namespace {

constexpr int kModelPathKind = 20;

bool is_relative(const char16_t* path)
{
  // An empty string counts as relative, and the check for 0 keeps path[1] from being read past its
  // end.
  return path[0] != u'/' && path[0] != u'\\' && !(path[0] != 0 && path[1] == u':');
}

}  // namespace

// Setting 0 gives 1, 2 gives 4, and anything above 8 stays at 256.
int ReductionDivisor(int32_t setting) { return 1 << std::clamp(setting, 0, 8); }

std::u16string ResolveModelPath(const char16_t* path)
{
  return is_relative(path) ? make_resource_path(resource_path_kinds, kModelPathKind, path) : path;
}

FieldMapRef LoadSceneMap(const MapLoad& load)
{
  if (!load.path) return {};
  const std::u16string path = ResolveModelPath(load.path);
  FieldMapRef map(new CFieldMap(), [](CFieldMap* m) { m->Release(); });
  texture_reduction_divisor = ReductionDivisor(settings::FieldReduce);
  const std::unique_ptr<CXFileExtend> parser = load.with_materials ? load_xfile_extend(path.c_str()) : nullptr;
  const bool loaded = map->Load(path.c_str(), parser.get(), load.settings, load.world, load.private_copy,
                                D3DXMESH_SYSTEMMEM) != nullptr;
  // Reset before the result is checked, so a failed load cannot leave later textures reduced.
  texture_reduction_divisor = 1;
  if (!loaded) return {};
  return map;
}

}  // namespace ferrow
