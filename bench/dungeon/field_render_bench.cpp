// The field renderer's own cost, with every subset drawn by a recording hook
// instead of the device: one frame of a 4,000-subset field with reflection
// and glare (target: under 4 ms) and one sorted pass of 1,000 subsets
// (target: under 0.3 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/d3d_object.h"
#include "backends/device_lifetime.h"
#include "backends/field_model.h"
#include "backends/field_setting.h"
#include "dungeon/field/field_frame.h"
#include "dungeon/field/field_map.h"
#include "dungeon/field/field_passes.h"
#include "dungeon/field/field_material_hook.h"
#include "dungeon/field/field_renderer.h"
#include "foundation/utf_text.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"
#include "support/offscreen_device.h"

namespace {

// Times the field renderer on a field generated in code. field_text writes the grid as model text
// plus a material script; field_scene saves both side by side in a temporary folder, loads the
// model into a CFieldMap and hangs record_draw on it. Each benchmark builds its own scene outside
// the timed loop, then drives either a whole frame or one sorted pass. Both report from the shared
// total in recorded, which they set to zero once the scene is ready.
struct shader_device : null_device_service {
  bool shader_versions(uint32_t& vertex, uint32_t& pixel) override
  {
    // The versions come from the caps of the created device, so g_d3d_app must be set before this
    // is called.
    vertex = g_d3d_app->caps.VertexShaderVersion;
    pixel = g_d3d_app->caps.PixelShaderVersion;
    return true;
  }
};

int64_t recorded = 0;

// Records the subset as drawn.
int record_draw(CModel*, int phase, int32_t, int32_t, uint32_t, void*, void*)
{
  // Sums the phase argument, so a call with phase 0 leaves the total unchanged.
  recorded += phase;
  return 1;
}

// A grid of `count` small squares facing up, one material each; every
// `every`-th of them translucent (pass 2), the first a reflecting floor.
std::string field_text(int count, int every, std::string& materials)
{
  std::string positions, faces, normals, indices, list;
  materials = "@material M0\n @reflect\n";
  for (int i = 0; i < count; ++i) {
    // Squares sit in rows of 64, two units apart: i = 70 is column 6 of row 1, so its centre is x
    // = -52, z = -62.
    const float x = float(i % 64) * 2.0f - 64.0f, z = float(i / 64) * 2.0f - 64.0f;
    for (int k = 0; k < 4; ++k) {
      // The corners go round the square in order, which fixes the side the face turns up; a side
      // of 1.6 leaves a gap of 0.4 to the neighbours.
      const float dx = (k == 2 || k == 3) ? 0.8f : -0.8f, dz = (k == 1 || k == 2) ? 0.8f : -0.8f;
      // A comma parts the entries and a second semicolon closes the list, so only the last corner
      // of the last square gets one.
      positions +=
          std::to_string(x + dx) + ";0;" + std::to_string(z + dz) + ";" + ((i + 1 == count && k == 3) ? ";" : ",");
    }
    const int v = i * 4;
    faces += "4;" + std::to_string(v) + "," + std::to_string(v + 1) + "," + std::to_string(v + 2) + "," +
             std::to_string(v + 3) + ";" + (i + 1 == count ? ";" : ",");
    normals += "4;0,0,0,0;" + std::string(i + 1 == count ? ";" : ",");
    indices += std::to_string(i) + (i + 1 == count ? ";" : ",");
    list += "Material M" + std::to_string(i) + " { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; }\n";
    // With every = 4 this takes i = 3, 7, 11 and so on, 1,000 of 4,000; with every = 1 the
    // remainder is 0 for each i, so all are taken.
    if (i % every == every - 1) materials += "@material M" + std::to_string(i) + "\n @blend copya\n";
  }
  return "xof 0303txt 0032\nFrame Root { Mesh Grid { " + std::to_string(count * 4) + "; " + positions + " " +
         std::to_string(count) + "; " + faces + " MeshNormals { 1; 0;1;0;; " + std::to_string(count) + "; " + normals +
         " } MeshMaterialList { " + std::to_string(count) + "; " + std::to_string(count) + "; " + indices + " " + list +
         "} } }\n";
}

// The device, the renderer and one field map of `count` subsets.
struct field_scene {
  field_scene(int count, int every)
  {
    ok = create_offscreen_device();
    if (!ok) return;
    shell_device().install(shaders);
    // Static, so that the installed renderer outlives the scene and serves later ones.
    static field_scene_renderer_t renderer;
    field_renderer().install(renderer);
    field_materials().install(field_definition_materials());
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "field_render_bench";
    std::filesystem::create_directories(folder);
    std::string materials;
    // This call also fills materials, so it must come before the next statement. Each temporary
    // stream closes at its semicolon, leaving both files complete for the load.
    std::ofstream(folder / "grid.x") << field_text(count, every, materials);
    std::ofstream(folder / "grid.txt") << materials;
    const std::u16string path = utf8_to_u16((folder / "grid.x").string());
    map = new CFieldMap();
    const std::unique_ptr<CXFileExtend> parser = load_xfile_extend(path.c_str());
    ok = map->Load(path.c_str(), parser.get(), nullptr, nullptr, false, 0) != nullptr;
    // Removed before the result is checked, so that a failed load leaves no files behind.
    std::filesystem::remove_all(folder);
    if (!ok) return;
    map->model->draw_callback = &record_draw;
    update_field_maps(map, 0.0);
    settings.glare_counts = {4, 2};
    settings.glare_values = {0.06f, 0.3f, 0.0f};
    const D3DXVECTOR3 eye(0, 60, -90), at(0, 0, 0), up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
    D3D_SetPerspective(0.8f, 1280.0f / 720.0f, 1.0f, 1000.0f);
  }
  ~field_scene()
  {
    // The map is still null if the constructor returned early for want of a device. Otherwise it
    // is released while the device exists.
    if (map) map->Release();
    D3DObject::ReleaseAll();
    D3DApp::Destroy();
  }
  bool ok = false;
  shader_device shaders;
  CFieldMap* map = nullptr;
  SFieldSetting settings;
};

void BM_FieldFrame(benchmark::State& state)
{
  field_scene scene(4000, 4);
  if (!scene.ok) {
    state.SkipWithError("no field");
    return;
  }
  // The total is global and the library may run this function several times, so each run starts
  // from zero.
  recorded = 0;
  for (auto _ : state) {
    d3d_device()->BeginScene();
    render_field_scene(nullptr, &scene.settings, nullptr, scene.map);
    d3d_device()->EndScene();
  }
  state.counters["subsets"] = double(recorded) / double(state.iterations());
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMillisecond);

void BM_FieldSortedPass(benchmark::State& state)
{
  field_scene scene(1000, 1);
  if (!scene.ok) {
    state.SkipWithError("no field");
    return;
  }
  recorded = 0;
  for (auto _ : state) draw_field_pass_sorted(2, INT32_MAX, 9, scene.map);
  state.counters["subsets"] = double(recorded) / double(state.iterations());
}
BENCHMARK(BM_FieldSortedPass)->Unit(benchmark::kMicrosecond);

}  // namespace
