#pragma once
// Effects that do not emit billboards: a tint of the whole screen, a timed
// change of the field's brightness, and point lights lent to the scene for a
// while. The great spells of the catalogue make them at fixed moments.
#include <cstdint>

#include "effects/effect.h"
#include "effects/effect_lights.h"
#include "foundation/easing_curves.h"

class state_scope_t;

namespace efEffect {

// Sets what a picture laid over the screen draws with, for the scope:
// modulated, alpha-blended, with no depth test or write.
void set_over_screen_states(state_scope_t& states);

// Tints the whole back buffer with `colour` (its alpha the peak) over
// `duration` seconds: the alpha rises over the first `fade_in` of the time,
// holds, and falls after `fade_out_start`. Drawn last, over everything.
class CScreenFade : public tobiro::effects::CEffect {
 public:
  CScreenFade(uint32_t colour, double duration, float fade_in, float fade_out_start);
  bool Update(double dt) override;
  bool Draw() override;
  // The alpha the fade shows at its current time.
  int shown_alpha() const;

  double duration;
  uint32_t colour;
  int alpha;
  float fade_in;
  float fade_out_start;
};

// Moves the field's brightness from what it is when the delay has run out
// to `target` over `duration` seconds.
class CFieldFade : public tobiro::effects::CEffect {
 public:
  CFieldFade(double duration, float target, double delay);
  bool Update(double dt) override;

  double duration;
  double delay;
  float start = 1.0f;
  float target;

 private:
  bool started_ = false;
};

// A point light of the scene that fades in, holds and fades out. While its
// level is 0 (or its size is) it is dark: no range.
class CLight : public tobiro::effects::CEffect {
 public:
  CLight(const D3DXVECTOR3& position, const D3DCOLORVALUE& colour, float size, double fade_in);
  bool Update(double dt) override;

  tobiro::effects::effect_light_t device_light;  // the record and the device index it holds
  float size;
  float attenuation_factor = 1.0f;
  float level = 0.0f;
  double fade_in;
  double fade_out = 0.0;  // 0 while not fading out
  bool end_after_fade_out = false;
  EaseFn ease;
};

// Starts its light's fade-out when the fade-in and hold are over, and ends.
class CAutoLight : public tobiro::effects::CEffect {
 public:
  CAutoLight(CLight* light, double fade_out_start, double fade_out);
  bool Update(double dt) override;

  CLight* light;
  double fade_out_start;
  double fade_out;
};

// A light at the position: fades in, holds and fades out over the given
// seconds and then ends. The auto-light that steers it is returned.
CAutoLight* add_effect_light(const D3DXVECTOR3& position, const D3DCOLORVALUE& colour, float size, double fade_in,
                             double hold, double fade_out);

// A screen fade; none (null) while the effect table is being cleared.
CScreenFade* new_screen_fade(uint32_t colour, double duration, float fade_in, float fade_out_start);
// A field fade; none when both times are 0 or while the effect table is
// being cleared (a fade started then would outlive the clearing).
CFieldFade* new_field_fade(double duration, float target, double delay);

}  // namespace efEffect
