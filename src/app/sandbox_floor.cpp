/*
 * Builds a checkerboard mesh once in the constructor, in world coordinates, and draws it from
 * memory on pass 0. The render method only reads the two vectors, so the world matrix is identity
 * and nothing is uploaded beforehand. The shadow list is borrowed through a pointer, so it must
 * outlive the floor.
 */
#include "app/sandbox_floor.h"

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "backends/state_scope.h"
#include "dungeon/grid.h"

namespace tobiro::sandbox {

namespace {

// Each cell is split into this many strips a side, so that a point light
// lights a spot of the floor rather than whole cells.
constexpr int kSplit = 4;
constexpr std::uint32_t kLightCell = 0xFFB0B0A8u;
constexpr std::uint32_t kDarkCell = 0xFF78786Cu;
constexpr std::uint32_t kFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE;

}  // namespace

D3DXVECTOR3 cell_centre(int x, int y, float height)
{
  const world_point p = point_to_world_at_height(grid_point_to_float({x, y}), height);
  return {p.x, p.y, p.z};
}

floor_t::floor_t(int width, int depth, core::SHADOW::list_t* shadows_) : shadows(shadows_)
{
  const float half = stratum::cell_world_size * 0.5f;
  const float step = stratum::cell_world_size / kSplit;
  for (int cy = 0; cy < depth; ++cy) {
    for (int cx = 0; cx < width; ++cx) {
      const D3DXVECTOR3 centre = cell_centre(cx, cy);
      const std::uint32_t colour = (cx + cy) % 2 == 0 ? kLightCell : kDarkCell;
      // Indices are 16-bit and a cell adds 25 vertices, so width times depth must not exceed 2621
      // cells.
      const auto first = std::uint16_t(vertices.size());
      for (int j = 0; j <= kSplit; ++j)
        for (int i = 0; i <= kSplit; ++i)
          vertices.push_back({centre.x - half + step * float(i), 0.0f, centre.z - half + step * float(j), 0.0f, 1.0f,
                              0.0f, colour});
      for (int j = 0; j < kSplit; ++j) {
        for (int i = 0; i < kSplit; ++i) {
          // In the first cell, j = 0 and i = 0 give a = 0 and b = 5, hence triangles 0, 5, 1 and
          // 1, 5, 6.
          const auto a = std::uint16_t(first + j * (kSplit + 1) + i);
          const auto b = std::uint16_t(a + kSplit + 1);
          indices.insert(indices.end(), {a, b, std::uint16_t(a + 1), std::uint16_t(a + 1), b, std::uint16_t(b + 1)});
        }
      }
    }
  }
}

void floor_t::render(const render::render_pass_t& pass)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (pass.pass != 0 || device == nullptr) return;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  D3D_SetTransform(D3DTS_WORLD, &identity);
  {
    texture_guard_t stage0(true);
    state_scope_t states;
    states.render(D3DRS_LIGHTING, TRUE);
    states.render(D3DRS_COLORVERTEX, TRUE);
    // Lighting takes both colours from the vertices, which is what keeps the two cell shades apart
    // under one white material.
    states.render(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    states.render(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
    states.render(D3DRS_ALPHABLENDENABLE, FALSE);
    states.render(D3DRS_CULLMODE, D3DCULL_NONE);
    uint32_t fvf = 0;
    const bool fvf_read = SUCCEEDED(device->GetFVF(&fvf));
    D3DMATERIAL9 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device->SetMaterial(&material);
    device->SetFVF(kFvf);
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, uint32_t(vertices.size()), uint32_t(indices.size() / 3),
                                   indices.data(), D3DFMT_INDEX16, vertices.data(), sizeof(vertex_t));
    if (fvf_read) device->SetFVF(fvf);
  }
  // Drawn after the floor so that the shadows land on top of it, and once the block above has
  // ended its guards; a null list draws none.
  if (shadows != nullptr) core::SHADOW::draw_all(*shadows, pass);
}

}  // namespace tobiro::sandbox
