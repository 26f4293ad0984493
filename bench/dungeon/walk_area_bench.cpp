// A walk area of about 10,000 faces: loading it from a model file (target
// under 20 ms) and one stepped walker move on it (target under 50 µs).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "dungeon/field/walk/walk_area.h"
#include "dungeon/field/walk/walker.h"
#include "dungeon/field/walk/walk_meshes.h"
#include "support/temp_folder.h"

namespace {

// Makes one sloping ground mesh and measures it two ways. For loading, model_text turns the mesh
// into a model file that is read anew in each iteration; for walking, the mesh goes straight to
// held_area and a single walker keeps its position from one iteration to the next.
constexpr int kCells = 71;  // 2 × 71² = 10,082 faces

std::string model_text(const WalkMesh& mesh)
{
  std::ostringstream out;
  out << "xof 0303txt 0032\nMesh area {\n" << mesh.positions.size() << ";\n";
  // Each vertex ends in a semicolon, then a comma if another follows or a second semicolon to
  // close the list; the faces below do the same.
  for (size_t v = 0; v < mesh.positions.size(); ++v)
    out << mesh.positions[v].x << ";" << mesh.positions[v].y << ";" << mesh.positions[v].z << ";"
        << (v + 1 < mesh.positions.size() ? ",\n" : ";\n");
  const size_t faces = mesh.indices.size() / 3;
  out << faces << ";\n";
  for (size_t f = 0; f < faces; ++f)
    out << "3;" << mesh.indices[f * 3] << "," << mesh.indices[f * 3 + 1] << "," << mesh.indices[f * 3 + 2] << ";"
        << (f + 1 < faces ? ",\n" : ";\n");
  out << "MeshMaterialList {\n1;\n1;\n0;;\nMaterial {\n1.0;1.0;1.0;1.0;;\n0.0;\n0.0;0.0;0.0;;\n0.0;0.0;0.0;;\n}\n}\n}\n";
  return out.str();
}

WalkMesh rolling_ground()
{
  // The height is a tilted plane: x = z = 35 gives 3.5.
  return grid_mesh(kCells, 1.0f, {}, [](float x, float z) { return 0.05f * (x + z); });
}

void BM_LoadWalkArea(benchmark::State& state)
{
  temp_folder folder;
  const std::string path = (folder.path() / "benchwayB.x").string();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // first load.
  std::ofstream(path) << model_text(rolling_ground());
  const std::u16string wide(path.begin(), path.end());
  for (auto _ : state) {
    Collision* c = nullptr;
    if (FAILED(Collision_Load(&c, wide.c_str()))) state.SkipWithError("load failed");
    // Released inside the timed loop, so the figure covers load and release together.
    Collision_Release(c);
  }
}
BENCHMARK(BM_LoadWalkArea)->Unit(benchmark::kMillisecond);

void BM_SteppedMove(benchmark::State& state)
{
  held_area area(rolling_ground());
  CollisionWalker w = Collision_InitWalker(0.1f, 4.0f, {});
  Collision_Place(area.c, &w, D3DXVECTOR3(35, 0, 35));
  float sign = 1.0f;
  // The turn is tested before the move, so the first leg is 99 steps and each later one 100, or 40
  // units asked for in x.
  int n = 0;
  for (auto _ : state) {
    // 24 units a second at 60 frames a second, turning back every 100 steps.
    if (++n % 100 == 0) sign = -sign;
    benchmark::DoNotOptimize(Collision_MoveStepped(area.c, &w, D3DXVECTOR3(0.4f * sign, 0, 0.1f * sign)));
  }
}
BENCHMARK(BM_SteppedMove)->Unit(benchmark::kMicrosecond);

}  // namespace
