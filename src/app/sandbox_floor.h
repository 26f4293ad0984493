#pragma once
// The sandbox's placeholder floor: a lit checkerboard of cells drawn first
// among the 3D layer's nodes, with the round shadows laid on it at once, as
// a field map lays them on its ground.
#include <cstdint>
#include <vector>

#include "backends/graphics_defaults.h"
#include "platform/d3dx9_math.h"
#include "runtime/round_shadow.h"

namespace tobiro::sandbox {

// The world point at the centre of a floor cell, at the height.
D3DXVECTOR3 cell_centre(int x, int y, float height = 0.0f);

class floor_t : public render::node_t {
 public:
  struct vertex_t {
    float x, y, z;
    float nx, ny, nz;
    std::uint32_t diffuse;
  };

  // Cells of `width` x `depth`, centred as the battle grid centres them.
  floor_t(int width, int depth, core::SHADOW::list_t* shadows);
  void render(const render::render_pass_t& pass) override;

  std::vector<vertex_t> vertices;
  std::vector<std::uint16_t> indices;
  core::SHADOW::list_t* shadows;
};

}  // namespace tobiro::sandbox
