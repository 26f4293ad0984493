#pragma once
// The thumb of a scroll bar, drawn from frame image 4, with the hit areas a
// list menu asks for. A horizontal bar is the vertical one turned a quarter.
#include "menu_toolkit/appearance.h"
#include "menu_toolkit/frame_resources.h"

#include <cstdint>

namespace menu2 {

class CScrollBarAppearance : public CAppearance {
 public:
  virtual float GetScale() { return 1.0f; }
  virtual SFloatRect GetThumbArea(SAppearanceParam& param) = 0;
  virtual SFloatRect GetBarArea(SAppearanceParam& param) = 0;
  virtual SFloatRect GetBeforeArea(SAppearanceParam& param) = 0;
  virtual SFloatRect GetAfterArea(SAppearanceParam& param) = 0;
  virtual bool HitThumb(float x, float y, SAppearanceParam& param);
  virtual bool HitBar(float x, float y, SAppearanceParam& param);
  virtual bool HitBefore(float x, float y, SAppearanceParam& param);
  virtual bool HitAfter(float x, float y, SAppearanceParam& param);
};

class CStandardScrollBarAppearance : public CScrollBarAppearance {
 public:
  // Orientation 1 is horizontal; margins extend the hit areas: a0 left and
  // a2 right across the bar in half image widths, a1 before and a3 after
  // along it in half image heights.
  CStandardScrollBarAppearance(std::int32_t orientation, float length, float offset_x, float offset_y, float a0,
                               float a1, float a2, float a3);

  void Build() override;
  bool Draw(SAppearanceParam& param) override;
  SFloatRect GetThumbArea(SAppearanceParam& param) override;
  SFloatRect GetBarArea(SAppearanceParam& param) override;
  SFloatRect GetBeforeArea(SAppearanceParam& param) override;
  SFloatRect GetAfterArea(SAppearanceParam& param) override;

  std::int32_t orientation;
  float length;
  std::int32_t minimum = 0, maximum = 100;
  float fraction = 0.0f;
  std::int32_t position = 0;
  bool orientation_dirty = true;
  float offset_x, offset_y;
  float margins[4];
  frame_texture_t image;
  D3DXMATRIX orientation_matrix;
  std::int32_t quad_count = 0;
  bool pressed = false;
  D3DXVECTOR3 positions[12];
  STexturedVertex vertices[12];

 private:
  // Where the thumb starts along the bar.
  float ThumbStart() const;
  // The upright rectangle of an along-the-bar span, placed.
  SFloatRect Area(float from, float to, SAppearanceParam& param);
  void UpdateOrientation();
  void AddQuad(float x0, float start, float width, float height, float us, float vs, float du, float dv);
};

}  // namespace menu2
