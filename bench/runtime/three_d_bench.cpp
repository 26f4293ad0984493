// One frame of a core's 3D layer: 1,000 render nodes over the eight passes of
// a map-less draw and a batch of 500 round shadows; and the fit of the
// shadow map's light matrices. Targets: under 1.5 ms and under 50 µs of CPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "backends/device_lifetime.h"
#include "backends/shadow_focus.h"
#include "runtime/three_d.h"
#include "support/offscreen_device.h"

namespace {

// Does almost nothing per call, so the time is that of the layer's walk over its nodes. Passing
// the field to DoNotOptimize keeps the read from being removed.
struct quiet_node : tobiro::render::node_t {
  void render(const tobiro::render::render_pass_t& pass) override { benchmark::DoNotOptimize(pass.pass); }
};

void BM_ThreeDLayerFrame(benchmark::State& state)
{
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  {
    tobiro::core::has_3d_t layer;
    std::vector<std::shared_ptr<quiet_node>> nodes;
    for (int i = 0; i < 1000; ++i) {
      nodes.push_back(std::make_shared<quiet_node>());
      layer.renders->add(nodes.back());
    }
    auto shadow = std::make_shared<tobiro::core::ROUND_SHADOW::shadow_t>(texture_ref());
    layer.shadows->push_back(shadow);
    tobiro::inputter::state_t step;
    step.dt = 1.0 / 60;
    for (auto _ : state) {
      for (int q = 0; q < 500; ++q) {
        // The indices of a quad are relative to what the batch already holds. One frame adds 2,000
        // vertices, so the batch has to be emptied between frames: left to grow, it would pass the
        // 16-bit range during the 33rd.
        const uint16_t base = uint16_t(shadow->vertices.size());
        for (int i = 0; i < 4; ++i) {
          tobiro::graphic::textured_vertex_t v{};
          // The quads stand 25 to a row, so number 27 is centred on x = 2, z = 1. Bit 0 of i picks
          // the side in x and bit 1 the side in z.
          v.x = float(q % 25) + ((i & 1) ? 0.5f : -0.5f);
          v.z = float(q / 25) + ((i & 2) ? 0.5f : -0.5f);
          v.y = 0.2f;
          v.diffuse = 0x80FFFFFFu;
          shadow->vertices.push_back(v);
        }
        // The two triangles share the edge between corners 1 and 2 and wind the same way, so
        // culling treats them alike.
        for (uint16_t i : {0, 2, 1, 3, 1, 2}) shadow->indices.push_back(uint16_t(base + i));
      }
      layer.impl->advance(step);
      d3d_device()->BeginScene();
      // The shadows are drawn from the layer callback, and only for the behind layer, so they are
      // submitted once for each time that layer is reported.
      layer.draw([] {},
                 [&](tobiro::core::has_3d_t::LAYER l) {
                   if (l == tobiro::core::has_3d_t::behind) {
                     tobiro::core::SHADOW::draw_all(
                         *layer.shadows,
                         tobiro::render::render_pass_t{nullptr, 1, uint32_t(layer.impl->frame), false, false});
                   }
                 });
      d3d_device()->EndScene();
    }
  }
  // Runs after the block above has closed, so the layer, its nodes and the shadow's texture
  // reference are gone before the device is.
  D3DApp::Destroy();
}
BENCHMARK(BM_ThreeDLayerFrame)->Unit(benchmark::kMicrosecond);

void BM_ShadowLightFit(benchmark::State& state)
{
  const D3DXVECTOR3 eye(-30, 40, -120), at(10, 0, 30), up(0, 1, 0), light(0.4f, -1.0f, 0.3f);
  D3DXMATRIX view, projection;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&projection, 0.55f, 16.0f / 9.0f, 1.0f, 2000.0f);
  // View comes first because D3DX transforms row vectors from left to right.
  const D3DXMATRIX view_projection = view * projection;
  for (auto _ : state) {
    // Made anew for each pass, so every fit starts from the same box even if the call changes it.
    ShadowSceneBox box{{-100, 0, -100}, {100, 20, 100}};
    benchmark::DoNotOptimize(fit_shadow_light(eye, at, light, view_projection, box));
  }
}
BENCHMARK(BM_ShadowLightFit)->Unit(benchmark::kMicrosecond);

}  // namespace
