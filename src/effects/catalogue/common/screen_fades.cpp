/*
 * Runs timed changes to the whole picture and the scene's lighting, each as an effect whose Update
 * derives its state from its own `time` and returns false to finish. The screen tint is the one
 * that draws; the field fade writes the shared light scale directly, and the point light rewrites
 * its own D3D light record. A light made by add_effect_light is steered by a second effect, which
 * waits and then switches the light into its fade-out. The two fade factories can return null, so
 * their callers must check the result.
 */
#include "effects/catalogue/common/screen_fades.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/field_setting.h"
#include "backends/state_scope.h"
#include "dungeon/field/shared_field_settings.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_table.h"
#include "effects/tweens.h"

using tobiro::effects::clearing_all_effects;

namespace efEffect {
namespace {

constexpr int kScreenLayer = 8;
constexpr float kPiSquared = 9.869605f;

// Touches only range and attenuation, so the light's colour and position survive until Update
// gives it a level again.
void make_dark(D3DLIGHT9& light)
{
  light.Range = 0.0f;
  light.Attenuation0 = light.Attenuation1 = light.Attenuation2 = FLT_MAX;
}

}  // namespace

CScreenFade::CScreenFade(uint32_t colour_, double duration_, float fade_in_, float fade_out_start_)
    : CEffect(kScreenLayer, 1, 1, 0.0, kRegisterReuse),
      duration(duration_),
      colour(colour_),
      alpha(int(colour_ >> 24)),
      fade_in(fade_in_),
      fade_out_start(fade_out_start_)
{
}

bool CScreenFade::Update(double) { return time < duration; }

int CScreenFade::shown_alpha() const
{
  const float start = 1.0f;
  float f = 0.0f;
  tween_fade(&f, &start, time, duration, ease_fn(ease::linear), &fade_in, &fade_out_start);
  // The clamp keeps the result in one byte before Draw shifts it to the top of the colour. A peak
  // of 128 with a fade factor of 0.5 gives 64.
  return std::clamp(int(std::floor(float(alpha) * f)), 0, 255);
}

void set_over_screen_states(state_scope_t& states)
{
  states.stage(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  states.render(D3DRS_ALPHABLENDENABLE, TRUE);
  states.render(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  states.render(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  states.render(D3DRS_ZENABLE, FALSE);
  states.render(D3DRS_ZWRITEENABLE, FALSE);
}

bool CScreenFade::Draw()
{
  state_scope_t states;
  set_over_screen_states(states);
  D3D_ColorFill(static_cast<const RECT*>(nullptr), (colour & 0x00FFFFFFu) | (uint32_t(shown_alpha()) << 24));
  return true;
}

CFieldFade::CFieldFade(double duration_, float target_, double delay_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), duration(duration_), delay(delay_), target(target_)
{
}

bool CFieldFade::Update(double)
{
  if (time < delay) return true;
  float& brightness = shared_field_settings().light_scale;
  // The starting brightness is read once, on the first update after the delay, so changes made by
  // others during the delay are picked up rather than undone.
  if (!started_) {
    started_ = true;
    start = brightness;
  }
  // With a delay of 1 and a duration of 2, time 2 gives 0.5, halfway to the target. A duration of
  // 0 skips the division and jumps to the target in one update.
  const double u = duration > 0.0 ? std::min(1.0, (time - delay) / duration) : 1.0;
  brightness = start + (target - start) * float(u);
  return u < 1.0;
}

CLight::CLight(const D3DXVECTOR3& position, const D3DCOLORVALUE& colour, float size_, double fade_in_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), size(size_), fade_in(fade_in_), ease(ease_fn(ease::linear))
{
  D3DLIGHT9& light = device_light.light;
  light = {};
  light.Type = D3DLIGHT_POINT;
  light.Diffuse = light.Specular = light.Ambient = colour;
  light.Falloff = 1.0f;
  light.Position = {position.x, position.y, position.z};
  make_dark(light);
}

bool CLight::Update(double)
{
  double b = 0.0;
  if (end_after_fade_out || fade_out > 0.0) {
    // A fade-out of no length is over at once.
    if (fade_out <= 0.0 || time > fade_out) {
      // Without the end flag the light lives on at level 0, dark but still updated.
      if (end_after_fade_out) return false;
    } else {
      b = 1.0 - std::min(1.0, time / fade_out);
    }
  } else {
    // A light without a fade-in shines at its full level from the start.
    b = fade_in > 0.0 ? std::min(1.0, time / fade_in) : 1.0;
  }
  level = float(b);
  D3DLIGHT9& light = device_light.light;
  if (light.Type == D3DLIGHT_DIRECTIONAL) return true;
  const float f = ease(b) * size;
  // The attenuation divides by the square of f, so 0 has to take the dark branch. With f = 2,
  // Attenuation1 is 2 pi / 4, about 1.57.
  if (f != 0.0f) {
    light.Attenuation0 = 1.0f;
    light.Range = f * kPiSquared;
    light.Attenuation1 = kTwoPi / (f * f);
    light.Attenuation2 = light.Attenuation1 * attenuation_factor;
  } else {
    make_dark(light);
  }
  return true;
}

CAutoLight::CAutoLight(CLight* light_, double fade_out_start_, double fade_out_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      light(light_),
      fade_out_start(fade_out_start_),
      fade_out(fade_out_)
{
}

bool CAutoLight::Update(double)
{
  if (time < fade_out_start) return true;
  // The fade-out goes on from the level the light has reached.
  light->fade_out = fade_out;
  light->end_after_fade_out = true;
  // Rewinds the light's clock to the point of the fade-out that matches its level: level 0.75 with
  // a fade-out of 2 s sets time 0.5, and CLight::Update then computes 1 - 0.5 / 2 = 0.75, so there
  // is no jump.
  light->time = (1.0 - light->level) * fade_out;
  return false;
}

CAutoLight* add_effect_light(const D3DXVECTOR3& position, const D3DCOLORVALUE& colour, float size, double fade_in,
                             double hold, double fade_out)
{
  auto* steer = new CAutoLight(nullptr, fade_in + hold, fade_out);
  // The steering effect is built with a null light, so this must be set before its first Update
  // past the hold.
  steer->light = new CLight(position, colour, size, fade_in);
  return steer;
}

CScreenFade* new_screen_fade(uint32_t colour, double duration, float fade_in, float fade_out_start)
{
  if (clearing_all_effects()) return nullptr;
  return new CScreenFade(colour, duration, fade_in, fade_out_start);
}

CFieldFade* new_field_fade(double duration, float target, double delay)
{
  // A zero duration with a delay is still accepted: it makes a delayed jump in brightness.
  if ((duration == 0.0 && delay == 0.0) || clearing_all_effects()) return nullptr;
  return new CFieldFade(duration, target, delay);
}

}  // namespace efEffect
