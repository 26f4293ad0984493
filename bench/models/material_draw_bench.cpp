// The material routine's CPU cost: 300 subsets of one mesh, each with its
// own options (blend modes, culls, scrolling, animation, facing the camera),
// drawn through the routine in 8 passes. The subsets lie behind the camera,
// so the time is the routine's and the device's, not the rasteriser's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "backends/material_draw.h"
#include "support/offscreen_device.h"

namespace {

// The scene lays its subsets out 20 to a row, so 300 of them fill 15 rows. With four vertices each
// they use 1,200 vertices, which fits the 16-bit indices written below; much larger counts would
// need 32-bit ones.
constexpr uint32_t kSubsets = 300;

// Owns the arrays that the mesh only points into: the mesh holds raw pointers to the first element
// of records and materials, so neither vector may be resized once the constructor has handed them
// over. Members are destroyed in reverse order, which means both vectors are gone before the mesh
// is released.
struct subset_scene {
  std::unique_ptr<D3DMesh, void (*)(D3DMesh*)> mesh{nullptr, [](D3DMesh* m) { m->Release(); }};
  std::vector<D3DMeshMaterialRecord> records;
  std::vector<D3DXMATERIAL> materials;

  subset_scene()
  {
    // A failure here or in the mesh creation below leaves the mesh pointer null, and the benchmark
    // tests for that before it draws.
    if (!create_offscreen_device()) return;
    const uint32_t fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    ID3DXMesh* m = nullptr;
    if (FAILED(D3DXCreateMeshFVF(kSubsets * 2, kSubsets * 4, D3DXMESH_MANAGED, fvf, d3d_device(), &m))) return;
    // The members must follow the order the vertex format fixes: position, normal, diffuse colour,
    // then one pair of texture coordinates.
    struct vertex {
      float x, y, z, nx, ny, nz;
      uint32_t colour;
      float u, v;
    };
    vertex* vertices = nullptr;
    m->LockVertexBuffer(0, reinterpret_cast<void**>(&vertices));
    uint16_t* indices = nullptr;
    m->LockIndexBuffer(0, reinterpret_cast<void**>(&indices));
    uint32_t* attributes = nullptr;
    m->LockAttributeBuffer(0, &attributes);
    for (uint32_t s = 0; s < kSubsets; ++s) {
      const float x = float(s % 20), y = float(s / 20);
      const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      for (uint32_t k = 0; k < 4; ++k) {
        vertices[s * 4 + k] = {x + corners[k][0], y + corners[k][1], -10.0f,       0, 0, -1,
                               0xFFFFFFFF,        corners[k][0],     corners[k][1]};
      }
      // Subset 2 starts at vertex 8 and gets the triangles 8, 9, 10 and 8, 10, 11.
      const uint16_t base = uint16_t(s * 4);
      const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                base, uint16_t(base + 2), uint16_t(base + 3)};
      std::memcpy(indices + s * 6, quad, sizeof quad);
      attributes[s * 2] = attributes[s * 2 + 1] = s;
    }
    m->UnlockAttributeBuffer();
    m->UnlockIndexBuffer();
    m->UnlockVertexBuffer();
    // As a loaded model has it: each subset's faces and the vertices they use.
    std::vector<D3DXATTRIBUTERANGE> table(kSubsets);
    // The fields are attribute id, first face, face count, first vertex and vertex count, so
    // subset 3 becomes 3, 6, 2, 12, 4.
    for (uint32_t s = 0; s < kSubsets; ++s) table[s] = {s, s * 2, 2, s * 4, 4};
    m->SetAttributeTable(table.data(), kSubsets);

    mesh.reset(new D3DMesh());
    mesh->MeshData.pMesh = m;
    materials.resize(kSubsets);
    for (D3DXMATERIAL& material : materials) material.MatD3D.Diffuse = {1, 1, 1, 1};
    mesh->pMaterials = materials.data();
    mesh->NumMaterials = kSubsets;
    mesh->textures.assign(kSubsets, nullptr);
    mesh->second_textures.assign(kSubsets, nullptr);
    records.resize(kSubsets);
    const int32_t blends[] = {blend_copy, blend_alpha, blend_add, blend_copya};
    const int32_t culls[] = {kMaterialNotGiven, 1, 12, 13};
    // Different divisors mix the options, while cull and blend share one and so come in four fixed
    // pairs. Subset 35 gets cull 13 with blend_copya, scroll mode 2, four animation frames and a z
    // bias of 1, but no material_trace_y.
    for (uint32_t s = 0; s < kSubsets; ++s) {
      auto options = std::make_shared<SFieldMaterialExtend>();
      options->cull = culls[s % 4];
      options->scroll_mode = int32_t(s % 3);
      options->scroll_values = {0.25f, 0.1f, float(s % 2)};
      if (s % 5 == 0) options->animation_frames.resize(4);
      options->animation_value = 1.0f;
      options->z_bias = float(s % 7 == 0);
      D3DMeshMaterialRecord& record = records[s];
      record.material_index = s;
      record.render_pass = blends[s % 4];
      record.mask = material_plain | material_shadow_caster | material_shadow_receiver |
                    (s % 11 == 0 ? uint32_t(material_trace_y) : 0u);
      record.owned = options;
    }
    mesh->material_records = records.data();
  }
  // Detaches the borrowed arrays while they still exist, so that the release of the mesh, which
  // follows this body, finds no pointer into a destroyed vector.
  ~subset_scene()
  {
    if (mesh) {
      mesh->material_records = nullptr;
      mesh->pMaterials = nullptr;
      mesh->NumMaterials = 0;
    }
  }
};

void BM_ThreeHundredSubsetsInEightPasses(benchmark::State& state)
{
  // Static because the library may call this function several times while it settles on an
  // iteration count; the scene is then built once.
  static subset_scene scene;
  if (!scene.mesh) {
    state.SkipWithError("no offscreen device");
    return;
  }
  const uint32_t passes[8] = {
      0, 0, field_pass_reflection, 0x4000000, field_pass_shadow_caster, field_pass_shadow_receiver, 0, 0};
  double time = 0.0;
  for (auto _ : state) {
    // The scene time moves on by a sixtieth of a second per iteration, so work that depends on it
    // does not see the same moment twice. Each iteration makes 8 × 300 = 2,400 calls of the
    // material routine.
    time += 1.0 / 60.0;
    field_material.scene_time = time;
    d3d_device()->BeginScene();
    for (uint32_t pass : passes) {
      field_material.pass_flags = pass;
      for (D3DMeshMaterialRecord& record : scene.records) {
        DrawMaterialSubset(nullptr, nullptr, scene.mesh.get(), &record, nullptr);
      }
    }
    d3d_device()->EndScene();
  }
  field_material.pass_flags = 0;
}
BENCHMARK(BM_ThreeHundredSubsetsInEightPasses)->Unit(benchmark::kMillisecond);

}  // namespace
