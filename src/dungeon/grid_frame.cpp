// The textured frame around a rectangle of cells.
#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "backends/state_scope.h"
#include "dungeon/grid_overlays.h"
#include "foundation/resource_paths.h"

namespace tobiro::stratum {
namespace {

constexpr std::uint32_t frame_fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr std::uint32_t alpha_reference = 0x60;

// The margin is measured from the centre of the outermost cells, so 0.5 would end at the cell
// edge. 0.575 reaches 0.075 of a cell beyond it and 0.7 reaches 0.2, which is one world unit.
struct quad_t {
  float margin;  // in cells
  float height;
  std::uint32_t colour;
};
// The shadow on the floor, the frame, and the frame again for the faint pass.
constexpr quad_t quads[3] = {{0.575f, 0.2f, 0x80000000u}, {0.7f, 2.0f, 0xc0ffffffu}, {0.7f, 2.0f, 0x40ffffffu}};

// Each quad owns four consecutive vertices: 0 to 3 the shadow, 4 to 7 the frame, 8 to 11 the faint
// frame. The order has to match quads, because the constructor fills the vertices by that index.
constexpr std::uint16_t lo_indices[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
constexpr std::uint16_t hi_indices[] = {8, 9, 10, 8, 10, 11};

}  // namespace

implement_t::grid_enclosed_t::grid_enclosed_t(implement_t& floor, const h_rect_t<int>& rect)
{
  D3DTexture* texture = nullptr;
  // When loading fails texture_ stays empty, and draw_quads then binds no texture.
  if (SUCCEEDED(D3DTexture::GetByPath(&texture, make_resource_path(resource_path_kinds, 17, u"battle\\waku02b"), 0, 0,
                                      D3DFMT_UNKNOWN, D3DPOOL_MANAGED)))
    texture_ = texture_ref(texture);
  for (vertex& v : vertices_) v = {0.0f, 0.0f, 0.0f, 0xffffffffu, 0.0f, 0.0f};
  lo_ = std::make_shared<lo_t>(*this);
  hi_ = std::make_shared<hi_t>(*this);
  if (draw::container_t* drawers = floor.containers().drawers) {
    drawers->add(lo_);
    drawers->add(hi_);
  }
  for (std::size_t q = 0; q < 3; ++q) {
    const quad_t& quad = quads[q];
    // p1 is the south-west corner and p2 the north-east one. right and bottom are exclusive, hence
    // the - 1. On a floor 10 wide, left 2 and right 5 with margin 0.7 span grid x 1.3 to 4.7, or
    // world x -18.5 to -1.5.
    const world_point p1 = point_to_world_at_height(
        {float(rect.left) - quad.margin, float(rect.bottom) - 1.0f + quad.margin}, quad.height);
    const world_point p2 =
        point_to_world_at_height({float(rect.right) - 1.0f + quad.margin, float(rect.top) - quad.margin}, quad.height);
    const float h = quad.height;
    vertex* v = &vertices_[4 * q];
    v[0] = {p1.x, h, p1.z, quad.colour, 0.0f, 0.0f};
    v[1] = {p1.x, h, p2.z, quad.colour, 0.0f, 1.0f};
    v[2] = {p2.x, h, p2.z, quad.colour, 1.0f, 1.0f};
    v[3] = {p2.x, h, p1.z, quad.colour, 1.0f, 0.0f};
  }
}

// Needs a device, which both draw methods test for before calling. count is the number of indices,
// so 12 gives four triangles. All 12 vertices are handed over each time and the indices pick the
// quads.
void implement_t::grid_enclosed_t::drawer_t::draw_quads(const std::uint16_t* indices, std::uint32_t count) const
{
  IDirect3DDevice9Ex* dev = d3d_device();
  texture_guard_t texture(false);
  dev->SetTexture(0, owner_->texture_ ? owner_->texture_.get()->texture : nullptr);
  fvf_guard_t fvf;
  dev->SetFVF(frame_fvf);
  CFilterGuard filter(D3DTEXF_LINEAR);
  dev->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 12, count / 3, indices, D3DFMT_INDEX16, owner_->vertices_.data(),
                              sizeof(vertex));
}

// Draws shadow and frame twice with complementary alpha tests, so a pixel passes in just one of
// the two: alpha 97 is drawn by the first and alpha 96 by the second.
void implement_t::grid_enclosed_t::lo_t::draw(const draw::draw_state_t&)
{
  if (!d3d_device()) return;
  state_scope_t states;
  states.render(D3DRS_ZENABLE, TRUE);
  states.render(D3DRS_ALPHAREF, alpha_reference);
  states.render(D3DRS_ALPHATESTENABLE, TRUE);
  // The solid part of the picture hides what lies behind it; the rest is
  // laid over without taking depth.
  states.render(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  states.render(D3DRS_ZWRITEENABLE, TRUE);
  draw_quads(lo_indices, 12);
  states.render(D3DRS_ALPHAFUNC, D3DCMP_LESSEQUAL);
  states.render(D3DRS_ZWRITEENABLE, FALSE);
  draw_quads(lo_indices, 12);
}

void implement_t::grid_enclosed_t::hi_t::draw(const draw::draw_state_t&)
{
  if (!d3d_device()) return;
  state_scope_t states;
  // Without the depth test the faint frame also shows where the scene covers the solid one, and
  // with depth writes off it leaves the depth buffer as it was.
  states.render(D3DRS_ZENABLE, FALSE);
  states.render(D3DRS_ZWRITEENABLE, FALSE);
  draw_quads(hi_indices, 6);
}

}  // namespace tobiro::stratum
