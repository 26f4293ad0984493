// A thick curved arrow in the 3D scene from one world point to another:
// a ribbon along a vertical parabola, widening into a head at its end, with
// a dark outline. Its cross-sections have a constant width on the screen
// as the camera stood when it was made; it does not follow later moves.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/graphics_defaults.h"
#include "platform/d3dx9_math.h"
#include "runtime/noncopyable.h"

class ID3DXLine;

namespace tobiro::Interface {

class implement_t;

class arrow_t : public render::node_t, public noncopyable {
 public:
  struct vertex_t {
    float x, y, z;
    std::uint32_t diffuse;
  };
  static constexpr std::int32_t kPass = 7;

  // Equal points make an arrow that draws nothing.
  arrow_t(std::uint32_t colour, const D3DXVECTOR3& from, const D3DXVECTOR3& to, float height);
  ~arrow_t() override;

  void render(const render::render_pass_t& pass) override;

  std::vector<vertex_t> fill;
  std::vector<vertex_t> shade;
  std::vector<std::uint16_t> indices;
  std::vector<D3DXVECTOR3> outline;
  ID3DXLine* line = nullptr;
  std::uint32_t outline_colour;

 private:
  static void on_device_reset(int phase, int ok, void* self);
};

// A red arrow drawn by the stage's 3D layer while the pointer lives.
std::shared_ptr<arrow_t> make_arrow(implement_t& stage, const D3DXVECTOR3& from, const D3DXVECTOR3& to, float height);

}  // namespace tobiro::Interface
