// A unit's figure drawn in screen space, outside the 3D stage: a sprite
// unit's sprite as a 2D draw node, and the figure wrapper that the camp
// holds to show a unit, bobbing when its kind floats.
#pragma once

#include <cstdint>
#include <memory>

#include "backends/graphics_defaults.h"
#include "runtime/advancer.h"
#include "runtime/draw.h"
#include "runtime/noncopyable.h"
#include "battle/stage/stage_actor.h"
#include "runtime/pre_shared.h"

class ISprite;
class CModel;

namespace tobiro::core {
class core_t;
class has_3d_t;
}  // namespace tobiro::core

namespace tobiro::Interface {

struct actorinf_t;

class shape_t {
 public:
  // A point of the window in pixels.
  virtual void set_position(float x, float y) = 0;
  virtual void set_scale(float scale) = 0;
  // 0..1; values outside are clamped.
  virtual void set_opacity(double alpha) = 0;
  virtual ~shape_t() = default;
};

class sprite_shape_t : public draw::node_t, public shape_t {
 public:
  sprite_shape_t(const std::shared_ptr<sprite_shape_t>& self, const actorinf_t& record);
  ~sprite_shape_t() override;

  void set_position(float x, float y) override;
  void set_scale(float scale) override;
  void set_opacity(double alpha) override;
  void draw(const draw::draw_state_t& state) override;

  std::unique_ptr<ISprite> sprite;
  float base_scale;
};

// Loads the record's sprite, starts its standing animation and enters the
// shape into the owner's draw container under the draw key.
std::shared_ptr<sprite_shape_t> make_sprite_shape(const actorinf_t& record, core::core_t& owner, std::int32_t draw_key);

// A model unit's X-file model standing at a screen point, tilted back the
// more the higher it stands, drawn by the 3D layer.
class model_shape_t : public render::node_t, public shape_t {
 public:
  model_shape_t(const std::shared_ptr<model_shape_t>& self, const actorinf_t& record);
  ~model_shape_t() override;

  void set_position(float x, float y) override;
  void set_scale(float scale) override;
  void set_opacity(double alpha) override;
  void prepare(const render::view_state_t& view) override;
  void render(const render::render_pass_t&) override {}

  CModel* model = nullptr;
  float x = 0.0f;
  float y = 0.0f;
  float tilt = 0.0f;
  float scale = 1.0f;
  float base_scale;
  std::int32_t alpha = 255;
  std::int32_t applied_alpha = 255;
  D3DXMATRIX matrix_cache;
  bool positioned = false;  // its matrix has been set once
};

// Loads the record's model, starts its first standing animation that
// exists and enters the shape into the layer's render container.
std::shared_ptr<model_shape_t> make_model_shape(const actorinf_t& record, core::has_3d_t& layer);

// A model shape for a model record, a sprite shape for a sprite record,
// empty for other kinds.
std::shared_ptr<shape_t> make_shape(core::core_t& owner, core::has_3d_t& layer, const actorinf_t& record);

class puppet_ex : public advancer::node_t, public puppet_t {
 public:
  puppet_ex(const std::shared_ptr<puppet_ex>& self, std::shared_ptr<shape_t> shape, float x, float y);

  void advance(const inputter::state_t& state) override;
  void set_opacity(double alpha) override;

  std::shared_ptr<shape_t> shape;
  float x, y;
  double time = 0.0;
};

inline constexpr std::int32_t kSpriteFigureDrawKey = 0x7FFF8011;

// The sprite figure of an actor kind at a point of the 1280x720 screen;
// empty when the kind has no record or is not a sprite.
std::shared_ptr<puppet_t> make_sprite_figure(core::core_t& core, std::int32_t kind, float x, float y, float scale,
                                             double alpha);

}  // namespace tobiro::Interface
