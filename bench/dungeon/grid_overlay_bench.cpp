// The overlays of a 60 x 60 floor in one frame of a moving camera: preparing
// and drawing the grid, markers on a room and the rays around a unit
// (target: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/device_lifetime.h"
#include "backends/render_view_state.h"
#include "dungeon/grid_overlays.h"
#include "runtime/advancer.h"
#include "runtime/draw.h"
#include "support/offscreen_device.h"

namespace {

using namespace tobiro;

// A 60 x 60 floor of 5 x 5 blocks on the default record.
const std::uint32_t seed[4] = {111, 22, 33, 44};

void BM_OverlayFrame(benchmark::State& state)
{
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  {
    advancer::container_t advancers;
    draw::container_t drawers;
    stratum::stratum_holder holder;
    stratum::build_with(holder, {&advancers, &drawers},
                        [](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed); });
    stratum::implement_t& floor = *holder.floor;
    const D3DXVECTOR3 eye(0, 120, -90), at(0, 0, 0), up(0, 1, 0);
    D3D_SetPerspective(0.7853982f, 16.0f / 9.0f, 1.0f, 500.0f);
    D3D_SetLookAt(&eye, &at, &up);
    render::refresh_view_state(0, 0, 0);

    const h_rect_t<int> room = floor.room_rect(0);
    std::vector<horizontal_t<int>> cells;
    for (int y = room.top; y < room.bottom; ++y)
      for (int x = room.left; x < room.right; ++x) cells.push_back({x, y});
    const auto grid = floor.get_grid_line();
    const auto markers = floor.get_grid_pts(std::move(cells), 0xffff8000u);
    const h_rect_t<int> unit{room.left + 1, room.top + 1, room.left + 3, room.top + 3};
    const auto facing = floor.get_grid_dir(unit, 2);
    const auto oblique = floor.get_grid_oblique(unit);

    const draw::draw_state_t top = draw::top_level_state();
    for (auto _ : state) {
      // The camera moved: every overlay projects its points again.
      ++render::view_state.stamp;
      drawers.prepare_pass(top);
      drawers.draw_pass(top);
    }
  }
  D3DApp::Destroy();
}
BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMillisecond);

}  // namespace
