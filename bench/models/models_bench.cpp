// Model files and skinning: reading a 2 MB text model beside an independent
// reader on the same bytes, and one field update's skinning of 50 models of
// 5,000 vertices and 4 bones on two workers.
#include <assimp/cimport.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_object.h"
#include "backends/skinning_pool.h"
#include "platform/xfile_format.h"
#include "support/offscreen_device.h"

namespace {

// A grid of n × n vertices with normals and texture coordinates, as text.
std::vector<uint8_t> grid_model(int n)
{
  // The model is first built as a tree of nodes with binary data, then turned into text by the
  // writer in one go. The values must be appended in exactly the order the format's templates
  // declare them, since the data carries no field names.
  xfile::TemplateRegistry templates;
  xfile::Document doc;
  auto mesh = std::make_unique<xfile::Node>();
  mesh->type = "Mesh";
  mesh->name = "Grid";
  auto normals = std::make_unique<xfile::Node>();
  normals->type = "MeshNormals";
  auto uvs = std::make_unique<xfile::Node>();
  uvs->type = "MeshTextureCoords";
  const uint32_t vertices = uint32_t(n * n), faces = uint32_t((n - 1) * (n - 1));
  // Each of the three arrays begins with its own count. With n = 170 that is 28,900 vertices, and
  // the grid has 169 × 169 = 28,561 faces.
  xfile::put_dword(mesh->data, vertices);
  xfile::put_dword(normals->data, vertices);
  xfile::put_dword(uvs->data, vertices);
  // Row by row, so that vertex (x, y) has the index y * n + x, which the face loop below relies
  // on.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      xfile::put_float(mesh->data, float(x) * 0.125f);
      // A small uneven height between 0 and 0.10: x = 3, y = 1 gives 24 % 11 = 2, thus 0.02.
      xfile::put_float(mesh->data, float((x * 7 + y * 3) % 11) * 0.01f);
      xfile::put_float(mesh->data, float(y) * 0.125f);
      xfile::put_float(normals->data, 0.0f);
      xfile::put_float(normals->data, 1.0f);
      xfile::put_float(normals->data, 0.0f);
      xfile::put_float(uvs->data, float(x) / float(n));
      xfile::put_float(uvs->data, float(y) / float(n));
    }
  // The face lists follow the vertex arrays in Mesh and MeshNormals; MeshTextureCoords has none
  // and ends with its last pair.
  xfile::put_dword(mesh->data, faces);
  xfile::put_dword(normals->data, faces);
  for (int y = 0; y + 1 < n; ++y)
    for (int x = 0; x + 1 < n; ++x) {
      // The quad's first corner. For n = 170, x = 1, y = 2 it is 341, and the face runs 341, 342,
      // 512, 511. Normals get the same faces because there is one normal per vertex at the same
      // index.
      const uint32_t a = uint32_t(y * n + x);
      for (std::vector<uint8_t>* d : {&mesh->data, &normals->data}) {
        xfile::put_dword(*d, 4);
        for (uint32_t v : {a, a + 1, a + 1 + uint32_t(n), a + uint32_t(n)}) xfile::put_dword(*d, v);
      }
    }
  // Children are moved in only after their data is complete, as the local pointers are null
  // afterwards.
  mesh->children.push_back(std::move(normals));
  mesh->children.push_back(std::move(uvs));
  auto frame = std::make_unique<xfile::Node>();
  frame->type = "Frame";
  frame->name = "Ground";
  frame->children.push_back(std::move(mesh));
  doc.objects.push_back(std::move(frame));
  return xfile::write(doc, templates, xfile::Encoding::Text, false);
}

// Built on the first call and kept, so both readers get identical bytes. The callers fetch it
// before their timed loop, which keeps the building out of the measurement.
const std::vector<uint8_t>& two_megabytes()
{
  static const std::vector<uint8_t> bytes = grid_model(170);
  return bytes;
}

void BM_ReadTextModel(benchmark::State& state)
{
  const std::vector<uint8_t>& bytes = two_megabytes();
  for (auto _ : state) {
    // A new registry and document for each pass, so nothing learnt from an earlier read shortens
    // the next. Their destruction is timed as well.
    xfile::TemplateRegistry templates;
    xfile::Document doc;
    std::string error;
    benchmark::DoNotOptimize(xfile::parse(bytes.data(), bytes.size(), templates, &doc, &error));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ReadTextModel)->Unit(benchmark::kMillisecond);

void BM_ReadTextModelOtherReader(benchmark::State& state)
{
  const std::vector<uint8_t>& bytes = two_megabytes();
  for (auto _ : state) {
    // The pointer is const so that DoNotOptimize takes it as an input only:
    // GCC 12 under the address sanitizer compiles the read-write form for a
    // pointer so that the release below reads a stale stack slot instead of
    // the scene, and the other reader then frees a stack address.
    const aiScene* const scene =
        aiImportFileFromMemory(reinterpret_cast<const char*>(bytes.data()), unsigned(bytes.size()), 0, "x");
    benchmark::DoNotOptimize(scene);
    // The release belongs to the timed work, just as freeing the document does in the benchmark
    // above.
    aiReleaseImport(scene);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ReadTextModelOtherReader)->Unit(benchmark::kMillisecond);

// Holds the device and fifty meshes that share one set of four bone matrices. The meshes keep the
// addresses of those matrices, so this object must stay where it is while they are in use.
struct SkinnedModels {
  IDirect3D9Ex* d3d = nullptr;
  IDirect3DDevice9Ex* device = nullptr;
  std::vector<D3DObject*> objects;
  std::vector<D3DMesh*> meshes;
  D3DXMATRIX bones[4];

  SkinnedModels()
  {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Direct3DCreate9Ex(D3D_SDK_VERSION, &d3d);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = pp.BackBufferHeight = 64;
    pp.Windowed = TRUE;
    d3d->CreateDeviceEx(0, D3DDEVTYPE_HAL, offscreen_window(), D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, nullptr,
                        &device);
    for (int b = 0; b < 4; ++b) D3DXMatrixRotationY(&bones[b], 0.1f * float(b + 1));
    constexpr uint32_t kVertices = 5000;
    const uint32_t fvf = D3DFVF_XYZ | D3DFVF_NORMAL;
    std::vector<uint32_t> all(kVertices);
    for (uint32_t v = 0; v < kVertices; ++v) all[v] = v;
    // Four bones at 0.25 each give every vertex a total weight of 1.
    const std::vector<float> quarter(kVertices, 0.25f);
    for (int i = 0; i < 50; ++i) {
      auto* object = new D3DObject();
      auto* mesh = new D3DMesh();
      // Skinning concerns the vertices alone; the single face is there because D3DXCreateMeshFVF
      // does not accept a count of zero.
      D3DXCreateMeshFVF(1, kVertices, D3DXMESH_SYSTEMMEM, fvf, device, &mesh->skin_source);
      D3DXCreateMeshFVF(1, kVertices, D3DXMESH_SYSTEMMEM, fvf, device, &mesh->MeshData.pMesh);
      D3DXCreateSkinInfoFVF(kVertices, fvf, 4, &mesh->pSkinInfo);
      for (uint32_t b = 0; b < 4; ++b) {
        mesh->pSkinInfo->SetBoneInfluence(b, kVertices, all.data(), quarter.data());
        // The position in this list matches the bone number given to the skin info, so both must
        // be filled in the same order.
        mesh->bone_matrices.push_back(&bones[b]);
      }
      objects.push_back(object);
      meshes.push_back(mesh);
    }
    set_skinning_processors_for_test(3);  // two workers
  }

  // Objects go before the device and the device before the Direct3D interface that created it.
  ~SkinnedModels()
  {
    D3DObject::ReleaseAll();
    device->Release();
    d3d->Release();
  }
};

void BM_SkinFiftyModelsOnTwoWorkers(benchmark::State& state)
{
  static SkinnedModels models;
  for (auto _ : state) {
    // The depth is raised around the whole batch of calls and is back at its earlier value before
    // FinishSkinning, so each iteration starts from the same state.
    ++field_update_depth;
    for (size_t i = 0; i < models.objects.size(); ++i) D3DObject::UpdateSkinning(models.objects[i], models.meshes[i]);
    --field_update_depth;
    D3DObject::FinishSkinning();
  }
}
// Real time is measured because work done on other threads would not show in the CPU time of the
// calling one.
BENCHMARK(BM_SkinFiftyModelsOnTwoWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
