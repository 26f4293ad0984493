/*
 * Builds a textured cylinder and then sets its tracks for scale, angle and opacity, which carry it
 * from its start look to its end. The model has to exist before its tracks can be set, so a failed
 * build returns early.
 */
#include "effects/catalogue/common/cylinder_pulse.h"

#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"

namespace efEffect {

namespace {
constexpr float kTurn = 0.15707964f;  // a twentieth of a half turn over the life
}

CEffectModel* spawn_cylinder_pulse(const cylinder_pulse& pulse)
{
  // Kept in a variable because the start angle and the track's end angle must come from the same
  // draw.
  const float theta = kTwoPi * effect_r();
  ModelParam param;
  param.position = pulse.position;
  param.scale = pulse.scale;
  param.angle = theta;
  param.colour = param.colour2 = pulse.argb;
  param.uv_rect = {0.0f, 0.0f, pulse.u_repeat, 1.0f};
  auto* model =
      textured_cylinder(pulse.lifetime, param, pulse.layer, pulse.segments, pulse.top_radius, 1.0f, pulse.texture);
  if (model == nullptr) return nullptr;
  // Both rings got the same colour above; clearing the alpha here leaves the other ring's colour2
  // as it was.
  model->start.colour &= 0x00FFFFFFu;
  scale_to(*model, ease::linear, pulse.target_scale);
  model->angle_track.callback = tween_float;
  model->angle_track.ease = ease_fn(ease::linear);
  // The track takes an end angle, not an amount to add, so theta is included; the turn is 9
  // degrees whatever the start.
  model->angle_track.p1[0] = theta + kTurn;
  model->alpha_track.callback = tween_fade;
  model->alpha_track.ease = ease_fn(ease::square);
  model->alpha_track.p1[0] = 0.2f;
  model->alpha_track.p2[0] = 0.6f;
  // The tube is open, so its inner wall is in view and has to be drawn too.
  model->cull = false;
  return model;
}

}  // namespace efEffect
