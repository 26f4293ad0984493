#pragma once
// A rectangle cut out of an image, and the arrow button made of three such
// rectangles, one per button state.
#include "menu_toolkit/appearance.h"
#include "menu_toolkit/frame_resources.h"

#include <cstdint>

class IDirect3DBaseTexture9;

namespace menu2 {

class CImageAppearance : public CAppearance {
 public:
  CImageAppearance();
  ~CImageAppearance() override;

  void Build() override;
  bool Draw(SAppearanceParam& param) override;
  // `rect` in image pixels, or null for the whole image; false (and nothing
  // to draw) when the image has no device texture.
  bool SetImage(const frame_texture_t& image, const SFloatRect* rect = nullptr);
  void ReleaseImage();

  frame_texture_t image;
  IDirect3DBaseTexture9* texture = nullptr;
  bool whole_image = true;
  SFloatRect rect{0, 0, 0, 0};
  float u_factor = 1.0f, v_factor = 1.0f;
  float x = 0.0f, y = 0.0f;
  D3DXVECTOR3 positions[4];
  STexturedVertex vertices[4];
};

class CButtonAppearance : public CAppearance {};

class CStandardButtonAppearance : public CButtonAppearance {
 public:
  void Build() override {}
  bool Draw(SAppearanceParam& param) override;
  virtual SFloatRect GetArea(SAppearanceParam& param);
  // Half-open: the left and top edges hit, the right and bottom do not.
  virtual bool HitTest(float px, float py, SAppearanceParam& param);
  // Directions 0 up, 1 left, 2 down, 3 right pick an arrow cell of frame
  // image 4 or 5; -1 leaves the button as it is.
  void SetDirection(std::int32_t direction);

  std::int32_t state = 0;
  CImageAppearance images[3];
};

// left <= x < right and top <= y < bottom.
inline bool HitRect(const SFloatRect& r, float x, float y)
{
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

}  // namespace menu2
