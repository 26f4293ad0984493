#pragma once
// Window frames around a client area: the standard frame tiles a background
// image over the whole frame and draws edges and corners from three more
// images, optionally over a blurred copy of the screen behind it.
#include "menu_toolkit/appearance.h"
#include "menu_toolkit/frame_resources.h"

#include <climits>
#include <cstdint>
#include <memory>

namespace menu2 {

class CVirtual;

class CFrameAppearance : public CAppearance {
 public:
  CFrameAppearance(float width, float height);

  virtual void SetScale(float value) { SetAndMark(scale, value, dirty); }
  virtual void SetAlpha(float value) { SetAndMark(alpha_factor, value, dirty); }
  virtual SFloatRect GetClientArea(SAppearanceParam& param) { return param.TransformRect(0, 0, width, height); }
  virtual SFloatRect GetFrameArea(SAppearanceParam& param) = 0;
  virtual void SetSize(float w, float h);

  float width, height;
  float scale;
  float alpha_factor = 1.0f;
  bool skip_blur = false;
  // Explicit sizes in image pixels; INT_MIN leaves them to the metrics file.
  std::int32_t corner_width = INT_MIN, corner_height = INT_MIN;
  std::int32_t inset_left = INT_MIN, inset_top = INT_MIN, inset_right = INT_MIN, inset_bottom = INT_MIN;
};

// Up to N textured quads of one image, drawn as one indexed list.
template <int N>
struct SQuadSet {
  SQuadSet();
  void Clear() { count = 0; }
  void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);
  void Draw(SAppearanceParam& param);
  // The bounding pixels of the placed quads, for the blur behind them.
  RECT PlacedBounds(SAppearanceParam& param);

  std::int32_t count = 0;
  frame_texture_t image;
  std::uint16_t indices[6 * N];
  D3DXVECTOR3 positions[4 * N];
  STexturedVertex vertices[4 * N];
};

class CStandardFrameAppearance : public CFrameAppearance {
 public:
  CStandardFrameAppearance(float width, float height);
  ~CStandardFrameAppearance() override;

  void Build() override;
  bool Draw(SAppearanceParam& param) override;
  SFloatRect GetFrameArea(SAppearanceParam& param) override;

  struct SCornerSize {
    std::int32_t width, height;
  };
  SCornerSize GetCornerSize() const;
  // How far the frame reaches beyond each side of the client area.
  SFloatRect GetOuterOffsets() const;

  SQuadSet<1> background;
  SQuadSet<2> vertical_edges;
  SQuadSet<2> horizontal_edges;
  SQuadSet<4> corners;
  bool blur_backdrop = false;
  std::shared_ptr<CVirtual> blur_holder;
};

}  // namespace menu2
