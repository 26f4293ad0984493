#pragma once
// A camera looking straight down on a floor whose overlays join the
// fixture's draw containers, for tests that read what a player sees back
// from the back buffer.
#include <cstdint>
#include <utility>

#include "backends/d3d_fixture.h"
#include "backends/render_view_state.h"
#include "dungeon/stratum.h"
#include "foundation/resource_paths.h"
#include "runtime/advancer.h"
#include "runtime/draw.h"

namespace tobiro::stratum {

class OverlayViewTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    D3D_SetPerspective(0.7853982f, 16.0f / 9.0f, 1.0f, 200.0f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3D_SetTransform(D3DTS_WORLD, &identity);
    look_down_at(0.0f, 0.0f, 60.0f);
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    const std::pair<D3DRENDERSTATETYPE, std::uint32_t> states[] = {{D3DRS_LIGHTING, FALSE},
                                                                   {D3DRS_CULLMODE, D3DCULL_NONE},
                                                                   {D3DRS_ALPHABLENDENABLE, TRUE},
                                                                   {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                                                   {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                                                                   {D3DRS_ZFUNC, D3DCMP_LESSEQUAL}};
    for (const auto& [state, value] : states) dev()->SetRenderState(state, value);
  }
  void TearDown() override
  {
    holder_.floor.reset();
    D3DFixture::TearDown();
  }
  implement_t& floor() { return *holder_.floor; }

  // North is up on the screen and east to the right.
  void look_down_at(float x, float z, float height)
  {
    const D3DXVECTOR3 eye(x, height, z), at(x, 0, z), up(0, 0, 1);
    D3D_SetLookAt(&eye, &at, &up);
    render::refresh_view_state(0, 0, 0);
  }
  // Where a world point lands on the back buffer.
  static D3DXVECTOR3 on_screen(float x, float y, float z)
  {
    D3DXVECTOR3 p;
    const D3DXVECTOR3 world(x, y, z);
    D3DXVec3Project(&p, &world, &render::view_state.viewport, nullptr, nullptr, &render::view_state.view_projection);
    return p;
  }
  // The pixel under a world point.
  std::uint32_t pixel_at(float x, float y, float z)
  {
    const D3DXVECTOR3 p = on_screen(x, y, z);
    return pixel(int(p.x), int(p.y));
  }
  void draw_overlays()
  {
    drawers_.prepare_pass(draw::top_level_state());
    drawers_.draw_pass(draw::top_level_state());
  }

  advancer::container_t advancers_;
  draw::container_t drawers_;
  stratum_holder holder_;
};

inline int red(std::uint32_t argb) { return int((argb >> 16) & 0xff); }
inline int green(std::uint32_t argb) { return int((argb >> 8) & 0xff); }
inline int blue(std::uint32_t argb) { return int(argb & 0xff); }

}  // namespace tobiro::stratum
