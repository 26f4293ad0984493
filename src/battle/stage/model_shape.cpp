/*
 * Shows an actor's figure as a 3D model standing at a screen position. The setters only store
 * values; prepare turns them into a world matrix for the given view and hands matrix and opacity
 * to the model. make_shape picks the model or the sprite figure by the record's kind, and
 * make_model_shape loads the model, starts an animation and enters the shape in the layer's
 * renders. Without a loaded model the shape still exists, but prepare does nothing.
 */
#include <cmath>
#include <cstring>
#include <numbers>

#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "battle/stage/shapes.h"
#include "battle/stage/stage_actor.h"
#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "platform/hresult.h"
#include "puppet/resource_load.h"
#include "runtime/three_d.h"
#include "shell/main_window.h"

namespace tobiro::Interface {
namespace {

std::int32_t alpha_of(double a)
{
  const double scaled = std::trunc(a * 255.0 + 0.5);
  // The negated test also sends NaN to 0, and both bounds are checked before the cast, which is
  // undefined for values out of range. An opacity of 0.5 gives 128.
  if (!(scaled > 0.0)) return 0;
  return scaled >= 255.0 ? 255 : std::int32_t(scaled);
}

// The world point under a back-buffer pixel at a depth of the view.
D3DXVECTOR3 unproject(const render::view_state_t& view, const D3DXMATRIX& inverse, float x, float y, float depth)
{
  const D3DVIEWPORT9& vp = view.viewport;
  const float range = vp.MaxZ - vp.MinZ;
  // Pixels become coordinates from -1 to 1, with y turned over because pixels count downward: in a
  // viewport 800 wide starting at 0, x = 200 gives -0.5.
  const D3DXVECTOR3 ndc((x - float(vp.X)) / float(vp.Width) * 2.0f - 1.0f,
                        1.0f - (y - float(vp.Y)) / float(vp.Height) * 2.0f,
                        range == 0.0f ? 0.0f : (depth - vp.MinZ) / range);
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &ndc, &inverse);
  return out;
}

void start_standing(CModel& model)
{
  D3DObject* object = model.object;
  if (!object) return;
  // The names are tried in order and the first that starts wins; a missing set counts as a failure
  // and is logged like one.
  for (const char* set : {"STAND", "MOVE", "STOP"}) {
    const std::int32_t index = object->FindAnimationSet(set);
    const HRESULT hr = index < 0 ? E_FAIL : object->SetAnimation(index, 0.0);
    if (SUCCEEDED(hr)) break;
    const std::string name = object->file_name ? u16_to_utf8(*object->file_name) : "(no name)";
    debug_log("D3DObject::SetAnimation: %s \"%s:%s\"", HresultName(hr), name.c_str(), set);
  }
}

}  // namespace

model_shape_t::model_shape_t(const std::shared_ptr<model_shape_t>&, const actorinf_t& record)
    : base_scale(record.size_factor * 0.75f)
{
  priority = 1.0f;
  D3DXMatrixIdentity(&matrix_cache);
}

model_shape_t::~model_shape_t()
{
  if (model) model->Release();
}

void model_shape_t::set_position(float x_, float y_)
{
  x = x_;
  y = y_;
  const RECT& area = main_window::game_area.rect;
  const float top = float(area.top);
  const float bottom = float(area.bottom);
  const float ratio = bottom == top ? 1.0f : (y - top) / (bottom - top);
  // The lean goes from -35 degrees at the top of the game area to -5 at the bottom, -20 half way,
  // converted to radians.
  tilt = (ratio * 30.0f - 35.0f) * 0.017453292f;
}

void model_shape_t::set_scale(float scale_) { scale = scale_; }

void model_shape_t::set_opacity(double a) { alpha = alpha_of(a); }

void model_shape_t::prepare(const render::view_state_t& view)
{
  if (!model) return;
  bool changed = false;
  D3DXMATRIX camera, inverse;
  D3DXVECTOR3 ignored_scale, ignored_position;
  D3DXQUATERNION rotation;
  // The inverted view matrix is the camera's own placement, and its rotation turns the figure
  // toward the viewer. If a step fails, the last matrix stays, but opacity is still applied below.
  if (D3DXMatrixInverse(&camera, nullptr, &view.view) &&
      SUCCEEDED(D3DXMatrixDecompose(&ignored_scale, &rotation, &ignored_position, &camera)) &&
      D3DXMatrixInverse(&inverse, nullptr, &view.view_projection)) {
    const float s = float(main_window::game_area.scale);
    const D3DXVECTOR3 p = unproject(view, inverse, x, y, 0.9f);
    // The second pixel, 64 scaled pixels away, serves to measure size. It lies to the left on
    // screens wider than 16:9 and above otherwise.
    const bool wide = main_window::game_area.aspect > 1.7777777777777777;
    const float lifted_x = wide ? x - s * 64.0f : x;
    const float lifted_y = wide ? y : y - s * 64.0f;
    const D3DXVECTOR3 near_point = unproject(view, inverse, lifted_x, lifted_y, 0.0f);
    const D3DXVECTOR3 far_point = unproject(view, inverse, lifted_x, lifted_y, 1.0f);
    D3DXVECTOR3 q = far_point;
    // Follows the second pixel's ray to the height of p: with near y 10, far y 0 and p.y 4 the
    // factor is 0.6. A level ray never gets there, so the far point stands in.
    if (far_point.y != near_point.y)
      q = near_point + (far_point - near_point) * ((p.y - near_point.y) / (far_point.y - near_point.y));
    const D3DXVECTOR3 d = q - p;
    const float size = base_scale * scale * std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / s;
    D3DXMATRIX sized, turned, tilted, faced, placed, world;
    D3DXMatrixScaling(&sized, size, size, size);
    D3DXMatrixRotationY(&turned, 0.7853982f);
    D3DXMatrixRotationX(&tilted, tilt);
    D3DXMatrixRotationQuaternion(&faced, &rotation);
    D3DXMatrixTranslation(&placed, p.x, p.y, p.z);
    // Row vectors apply the factors from left to right, so the move comes last and is not itself
    // scaled or turned.
    world = sized * turned * tilted * faced * placed;
    // An unchanged matrix is skipped, which saves the model an update in frames where neither view
    // nor figure moved.
    if (std::memcmp(&world, &matrix_cache, sizeof world) != 0) {
      matrix_cache = world;
      model->SetMatrix(world);
      positioned = true;
      changed = true;
    }
  }
  // A figure faded out is left out of the model drawing, as a sprite figure
  // is: an opaque pass draws a model whole, whatever alpha its vertices carry.
  if (positioned && alpha > 0)
    model->flags |= CModel::FLAG_DRAWN;
  else
    model->flags &= ~std::uint32_t(CModel::FLAG_DRAWN);
  // One Update serves both changes when opacity and matrix change together.
  if (alpha != applied_alpha) {
    applied_alpha = alpha;
    if (model->object) model->object->SetAlpha(alpha);
    model->Update(0.0, nullptr);
  } else if (changed) {
    model->Update(0.0, nullptr);
  }
}

std::shared_ptr<model_shape_t> make_model_shape(const actorinf_t& record, core::has_3d_t& layer)
{
  std::shared_ptr<model_shape_t> shape = pre_shared::make<model_shape_t>(record);
  shape->model = puppet::load_puppet_model(model_path(record), 1, nullptr);
  if (shape->model) {
    start_standing(*shape->model);
    // The model stays undrawn until prepare has given it a first matrix.
    shape->model->flags &= ~std::uint32_t(CModel::FLAG_DRAWN);
  }
  if (layer.renders) {
    layer.renders->add(shape);
    ++render::order_generation;
  }
  return shape;
}

std::shared_ptr<shape_t> make_shape(core::core_t& owner, core::has_3d_t& layer, const actorinf_t& record)
{
  if (record.kind == 'M') return make_model_shape(record, layer);
  if (record.kind == 'S') return make_sprite_shape(record, owner, 0x7FFF8006);
  // Any other kind gives no shape, so the caller must expect null.
  return nullptr;
}

}  // namespace tobiro::Interface
