#pragma once
// Small walk-area meshes for the walk-area and walker tests, wound
// clockwise seen from above.
#include <functional>
#include <vector>

#include "dungeon/field/walk/walk_area.h"

// cells × cells unit squares scaled by `size`, without the cells `skip`
// names; `height` gives each vertex's Y from its X and Z.
inline WalkMesh grid_mesh(int cells, float size, const std::function<bool(int, int)>& skip = {},
                          const std::function<float(float, float)>& height = {})
{
  WalkMesh mesh;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      const float x = float(i) * size, z = float(j) * size;
      mesh.positions.emplace_back(x, height ? height(x, z) : 0.0f, z);
    }
  const auto v = [cells](int i, int j) { return uint32_t(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      if (skip && skip(i, j)) continue;
      mesh.indices.insert(mesh.indices.end(), {v(i, j), v(i, j + 1), v(i + 1, j + 1)});
      mesh.indices.insert(mesh.indices.end(), {v(i, j), v(i + 1, j + 1), v(i + 1, j)});
    }
  mesh.materials.push_back({});
  return mesh;
}

// A convex polygon given clockwise (seen from above), cut into a fan.
inline WalkMesh fan_mesh(const std::vector<D3DXVECTOR3>& outline)
{
  WalkMesh mesh;
  mesh.positions = outline;
  for (uint32_t k = 1; k + 1 < outline.size(); ++k) mesh.indices.insert(mesh.indices.end(), {0, k, k + 1});
  mesh.materials.push_back({});
  return mesh;
}

// A walk area built from the mesh, released with the holder.
struct held_area {
  Collision* c = Collision_Create();
  explicit held_area(const WalkMesh& mesh) { result = SetCollisionFromMesh(c, mesh); }
  ~held_area() { Collision_Release(c); }
  held_area(const held_area&) = delete;
  held_area& operator=(const held_area&) = delete;
  HRESULT result;
};
