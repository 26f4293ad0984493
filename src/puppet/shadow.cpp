#include "puppet/shadow.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_texture.h"
#include "foundation/resource_paths.h"
#include "puppet/locater.h"
#include "runtime/three_d.h"

namespace tobiro::puppet {

namespace {

constexpr int kBitmapPathKind = 17;

// One renderer for every puppet shadow while any of them lives.
std::weak_ptr<core::ROUND_SHADOW::shadow_t> shared_renderer;

constexpr graphic::textured_vertex_t kQuadTemplate[4] = {
    {{-0.5f, 0.0f, -0.5f, 0}, 0.0f, 0.0f},
    {{0.5f, 0.0f, -0.5f, 0}, 1.0f, 0.0f},
    {{-0.5f, 0.0f, 0.5f, 0}, 0.0f, 1.0f},
    {{0.5f, 0.0f, 0.5f, 0}, 1.0f, 1.0f},
};
constexpr uint16_t kQuadIndices[6] = {0, 2, 1, 3, 1, 2};

std::shared_ptr<core::ROUND_SHADOW::shadow_t> renderer_for(core::has_3d_t& layer)
{
  if (auto live = shared_renderer.lock()) return live;
  D3DTexture* texture = nullptr;
  D3DTexture::GetByPath(&texture, resource_path_ansi(kBitmapPathKind, "battle\\shadow"), 0, 0, D3DFMT_UNKNOWN,
                        D3DPOOL_DEFAULT);
  auto made = std::make_shared<core::ROUND_SHADOW::shadow_t>(texture_ref(texture));
  if (layer.shadows) layer.shadows->push_back(made);
  shared_renderer = made;
  return made;
}

}  // namespace

shadow_t::shadow_t(core::has_3d_t& layer, const D3DXVECTOR3& offset_, std::vector<std::unique_ptr<locater_t>> points_,
                   float size_, float darkness_)
    : renderer(renderer_for(layer)),
      points(std::move(points_)),
      darkness(darkness_),
      offset(offset_),
      has_offset(offset_.x != 0 || offset_.y != 0 || offset_.z != 0),
      size(size_)
{
  if (points.size() >= 3) scratch.resize(points.size());
  std::copy(std::begin(kQuadTemplate), std::end(kQuadTemplate), quad);
  D3DXMatrixIdentity(&matrix);
}

shadow_t::~shadow_t() = default;

void shadow_t::set_alpha(int32_t puppet_alpha)
{
  alpha = puppet_alpha;
  const int32_t v = std::max(0, int32_t(float(puppet_alpha) * density));
  // Full opacity stays one layer: a second layer starts only above 255.
  layers = v > 0 ? (v - 1) / 255 + 1 : 1;
  const uint32_t c = (uint32_t(v / layers) << 24) | 0xFFFFFFu;
  if (c == colour) return;
  colour = c;
  for (graphic::textured_vertex_t& vertex : quad) vertex.diffuse = c;
}

void shadow_t::update(const D3DXVECTOR3& position, float scale)
{
  D3DXVECTOR3 ground = position;
  if (points.size() == 1) {
    ground = *points[0]->position();
  } else if (points.size() == 2) {
    const D3DXVECTOR3 a = *points[0]->position();
    const D3DXVECTOR3 b = *points[1]->position();
    ground = D3DXVECTOR3((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
  } else if (points.size() >= 3) {
    for (size_t i = 0; i < points.size(); ++i) scratch[i] = *points[i]->position();
    D3DXVECTOR3 centre;
    float radius = 0;
    if (D3DXComputeBoundingSphere(scratch.data(), uint32_t(scratch.size()), sizeof(D3DXVECTOR3), &centre, &radius) >= 0)
      ground = centre;
  }
  if (has_offset) {
    ground.x += offset.x;
    ground.z += offset.z;
  }
  bool rebuild = false;
  if (ground.x != last_position.x || ground.z != last_position.z) {
    last_position = ground;
    rebuild = true;
  }
  if (scale != last_scale) {
    last_scale = scale;
    density = std::min(1.5f, std::cbrt(scale * size)) * darkness / 100.0f;
    set_alpha(alpha);
    rebuild = true;
  }
  if (rebuild) {
    D3DXMATRIX scaling, translation;
    D3DXMatrixScaling(&scaling, scale * size, 0.0f, scale * size);
    D3DXMatrixTranslation(&translation, last_position.x, 0.2f, last_position.z);
    D3DXMatrixMultiply(&matrix, &scaling, &translation);
    D3DXVec3TransformCoordArray(reinterpret_cast<D3DXVECTOR3*>(&quad[0].x), sizeof(graphic::textured_vertex_t),
                                reinterpret_cast<const D3DXVECTOR3*>(&kQuadTemplate[0].x),
                                sizeof(graphic::textured_vertex_t), &matrix, 4);
    if (has_offset)
      for (graphic::textured_vertex_t& vertex : quad) vertex.y += offset.y;
  }
  if ((colour >> 24) <= 8 || renderer->generation == serial) return;
  serial = renderer->generation;
  const auto base = uint16_t(renderer->vertices.size());
  for (int32_t layer = 0; layer < layers; ++layer)
    for (uint16_t index : kQuadIndices) renderer->indices.push_back(uint16_t(base + index));
  renderer->vertices.insert(renderer->vertices.end(), std::begin(quad), std::end(quad));
}

std::unique_ptr<shadow_t> make_shadow(core::has_3d_t* layer, const D3DXVECTOR3& offset, float size, float darkness,
                                      const std::vector<uint32_t>& shadow_points,
                                      const std::vector<std::string>& points, const find_locater_fn& find)
{
  if (!(size > 0) || !layer) return nullptr;
  std::vector<std::unique_ptr<locater_t>> found;
  for (uint32_t point : shadow_points)
    if (point < points.size())
      if (auto locater = find(points[point])) found.push_back(std::move(locater));
  return std::make_unique<shadow_t>(*layer, offset, std::move(found), size, darkness);
}

}  // namespace tobiro::puppet
