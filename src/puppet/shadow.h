#pragma once
// A puppet's round shadow: a dark square on the ground under the puppet or
// under the middle of some of its attach points, submitted to the blob-shadow
// batch that every puppet shares.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puppet/locater.h"
#include "runtime/round_shadow.h"

namespace tobiro::core {
class has_3d_t;
}

namespace tobiro::puppet {

class shadow_t {
 public:
  // `size`: the diameter at scale 1; `darkness`: a percentage of the alpha.
  shadow_t(core::has_3d_t& layer, const D3DXVECTOR3& offset, std::vector<std::unique_ptr<locater_t>> points, float size,
           float darkness);
  virtual ~shadow_t();

  void set_alpha(int32_t puppet_alpha);
  void update(const D3DXVECTOR3& position, float scale);

  std::shared_ptr<core::ROUND_SHADOW::shadow_t> renderer;
  std::vector<std::unique_ptr<locater_t>> points;
  std::vector<D3DXVECTOR3> scratch;
  float darkness;
  int32_t alpha = 0;
  float density = 1.0f;
  uint32_t colour = 0;
  int32_t layers = 1;
  D3DXVECTOR3 last_position{0, 0, 0};
  D3DXVECTOR3 offset;
  bool has_offset;
  float last_scale = 0.0f;
  float size;
  D3DXMATRIX matrix;
  int32_t serial = 1;
  graphic::textured_vertex_t quad[4];
  D3DXVECTOR3 place_position{0, 0, 0};
  float place_scale = 0.0f;
};

// The shadow a puppet gets for `set_shadow`: null when the size is not
// positive or the puppet has no layer; the locaters of the shadow points
// that are valid attach points, in order.
std::unique_ptr<shadow_t> make_shadow(core::has_3d_t* layer, const D3DXVECTOR3& offset, float size, float darkness,
                                      const std::vector<uint32_t>& shadow_points,
                                      const std::vector<std::string>& points, const find_locater_fn& find);

}  // namespace tobiro::puppet
