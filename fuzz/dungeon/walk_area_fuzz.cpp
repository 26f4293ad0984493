// Any bytes as a walk-area file: reading and building end cleanly, and a
// walker can be placed and moved on whatever was built.
#include <cstddef>
#include <cstdint>

#include "dungeon/field/walk/walk_area.h"
#include "dungeon/field/walk/walker.h"
#include "foundation/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled = 0;
  WalkMesh mesh;
  if (!ReadWalkMesh(data, size, &mesh)) return 0;
  Collision* c = Collision_Create();
  if (SUCCEEDED(SetCollisionFromMesh(c, mesh))) {
    CollisionWalker w = Collision_InitWalker(0.1f, 4.0f, {});
    if (Collision_Place(c, &w, D3DXVECTOR3(0, 0, 0)) != -1) Collision_MoveStepped(c, &w, D3DXVECTOR3(1, 0, 1));
  }
  Collision_Release(c);
  return 0;
}
