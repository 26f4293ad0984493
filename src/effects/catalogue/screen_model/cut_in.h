#pragma once
// The skill cut-in: one or two character pictures over the whole screen.
// With the layouts of pictures 10, 20, 37 and 38 they sweep across in
// opposite directions in about 1.1 s, each trailed by nine fading
// afterimages, over two scrolling speed-line bands and a light streak, flash
// white as they leave, and the cut-in ends at 1.8 s. Any other picture
// stands at its place for 1.8 s.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "platform/d3d9_types.h"

namespace tobiro::effects {
class C2DPlane;
}  // namespace tobiro::effects
class D3DTexture;

namespace efEffect {

// The picture's name: "effect\cutin%02d%c" (three or four digits from 100
// and 1000) with the variant's letter, or "effect\cut%03d" (four digits
// from 1000) without a variant (v < 0). The letter stays within 'a'..'z'.
std::string cut_in_picture_name(int n, int variant);

struct CutInKeyframes {
  std::vector<double> durations;
  std::vector<EaseFn> easings;  // null: the final hold
  std::vector<D3DXVECTOR3> picture1;
  std::vector<D3DXVECTOR3> picture2;
  std::vector<float> flash;
};

// One picture quad of a frame: where it lands, which part of the picture
// (a negative width mirrors it), its colour, and the flash pass's colour
// (0 when there is none).
struct cut_in_quad {
  RECT dest;
  RECT src;
  uint32_t colour;
  uint32_t flash_colour;
};

class CCutIn : public tobiro::effects::CEffect {
 public:
  static constexpr int kTrail = 10;
  static constexpr double kEnd = 1.8;

  CCutIn(int n, int variant, int n2, float opacity, const D3DXVECTOR3& position, const D3DXVECTOR2& size, bool mirror,
         bool sound_set);
  ~CCutIn() override;
  bool Update(double dt) override;
  bool Draw() override;

  // The quads Draw would lay, picture 2 first, oldest afterimage first.
  std::vector<cut_in_quad> PictureQuads() const;

  float draw_scale;
  D3DXVECTOR2 picture_scale[2] = {{1, 1}, {1, 1}};
  D3DXVECTOR2 offset[2] = {{0, 0}, {0, 0}};
  float opacity;
  bool mirror;
  bool streak = true;
  tobiro::effects::EffectResources resources;
  texture_ref picture[2];
  tobiro::effects::C2DPlane* band[2] = {nullptr, nullptr};
  double trail_period = 1.0 / 15.0;
  D3DXVECTOR3 position_history[2][kTrail];
  D3DXVECTOR2 size_history[2][kTrail];
  float flash = 0.0f;
  CutInKeyframes keys;

 private:
  void layout(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
  void draw_band(tobiro::effects::C2DPlane& plane, float depth);
  periodic_emission trail_;
};

// A cut-in in update group 2 facing by `direction` (< 0 mirrors).
void spawn_cut_in(int n, int variant, float scale, int direction, bool sound_set);

}  // namespace efEffect
