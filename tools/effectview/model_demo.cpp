/*
 * Builds four effect models whose geometry is computed rather than loaded. One helper allocates
 * each model with its position, scale, lifetime and layer; the caller then builds the mesh, sets
 * colours and animation tracks where wanted, and prints the mesh size last, once there is a mesh
 * to count. The cone also gets an end callback that breaks up its mesh.
 */
#include "model_demo.h"

#include <cstdio>
#include <cstring>

#include "effects/effect_model.h"
#include "effects/effect_textures.h"

using tobiro::effects::CEffectModel;
using tobiro::effects::load_effect_texture;
using tobiro::effects::ModelParam;
using tobiro::effects::tween_fade;
using tobiro::effects::tween_float3;
using tobiro::effects::tween_float_add;

namespace {

constexpr int kLayer = 5;
constexpr int kBlendedLayer = 0;  // drawn with alpha blending
constexpr float kPi = 3.1415927f;

void print(const char* what, const CEffectModel& m)
{
  std::printf("%s: %u vertices, %u indices\n", what, m.model.vertex_count(), m.model.index_count());
}

CEffectModel* model_at(const D3DXVECTOR3& position, const D3DXVECTOR3& scale, double lifetime, int layer = kLayer)
{
  ModelParam param;
  param.position = position;
  param.scale = scale;
  return new CEffectModel(lifetime, param, layer);
}

bool shatter_at_end(CEffectModel* m)
{
  // Shatter takes the matrix by pointer, so the world matrix is held in a local that lives through
  // the call.
  const D3DXMATRIX world = m->WorldMatrix();
  m->model.Shatter(u"circle_04", kLayer, &world, nullptr, 1.0, 2.0f);
  return false;
}

}  // namespace

void put_up_model_demo()
{
  // A flat ring that widens and fades.
  CEffectModel* ring = model_at({0, 0.05f, 0}, {1.5f, 0, 1.5f}, 2.0, kBlendedLayer);
  ring->model.BuildCylinder(32, 0.6f, 1.0f);
  load_effect_texture(ring->texture, u"s_ring0");
  ring->scale_track.callback = tween_float3;
  ring->scale_track.ease = ease_linear;
  const float wide[3] = {4, 0, 4};
  // The y entry is 0, as in the starting scale (1.5, 0, 1.5), so neither gives the ring any
  // height.
  std::memcpy(ring->scale_track.p1, wide, sizeof wide);
  ring->alpha_track.callback = tween_fade;
  ring->alpha_track.ease = ease_linear;
  ring->alpha_track.p1[0] = 0.1f;
  ring->alpha_track.p2[0] = 0.5f;
  print("ring", *ring);

  // A dome, orange at its top and red at its foot.
  CEffectModel* dome = model_at({0, 0, 0}, {1.2f, 1.2f, 1.2f}, 30.0);
  // The angles run from 0 to pi / 2, half of the way from pole to pole, which leaves a dome
  // instead of a whole sphere.
  dome->model.BuildSphere(24, 8, 0.0f, kPi / 2);
  dome->model.SetColorGradient({1.0f, 0.7f, 0.2f, 1.0f}, {0.8f, 0.1f, 0.1f, 1.0f}, ease_linear);
  print("dome", *dome);

  // A pillar that fades out toward its foot and turns.
  CEffectModel* pillar = model_at({-3, 0, 0}, {1, 3, 1}, 30.0, kBlendedLayer);
  pillar->model.BuildCylinder(16, 0.3f, 0.3f);
  pillar->model.SetAlphaGradient(255, 0, ease_linear);
  pillar->angle_track.callback = tween_float_add;
  pillar->angle_track.ease = ease_linear;
  pillar->angle_track.p1[0] = kPi;
  print("pillar", *pillar);

  // An ice cone that bursts into its own triangles after half a second.
  CEffectModel* cone = model_at({3, 0, 0}, {1, 2, 1}, 0.5);
  // A radius of 0 closes one end to a point and so turns the cylinder into a cone.
  cone->model.BuildCylinder(16, 0.0f, 0.8f);
  cone->model.SetColor(0xFFA0D0FFu);
  cone->on_end = shatter_at_end;
  print("cone", *cone);
}
