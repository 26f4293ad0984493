#pragma once
// The selection highlight of a list menu: a flat quad added onto the screen
// whose opacity pulses with a period of pi/2 seconds from full at each reset,
// never fading below the floor of the highlight's pulse.
#include "menu_toolkit/advancable.h"
#include "menu_toolkit/appearance.h"

#include <cstdint>

namespace menu2 {

class CCursorAppearance : public CAppearance {
 public:
  CCursorAppearance(float w, float h) : width(w), height(h) {}

  virtual void SetSize(float w, float h);
  virtual void Reset() {}

  float width, height;
  bool full_row = false;
  bool steady = false;
  std::int32_t state = 0;
  std::int32_t grid_column = -1, grid_row = -1;
};

class CStandardCursorAppearance : public CCursorAppearance, public CAdvancable {
 public:
  CStandardCursorAppearance(float w, float h);
  ~CStandardCursorAppearance() override;

  void Build() override;
  bool Draw(SAppearanceParam& param) override;
  void Reset() override;
  void Advance(double seconds) override { clock += seconds; }

  std::uint32_t colors[3] = {0xFF0000A0u, 0x000000A0u, 0x000000A0u};
  std::uint32_t dest_blend = 2;  // ONE: the glow is added
  double clock = 0.0;
  std::uint32_t corner_colors[4] = {};
  D3DXVECTOR3 positions[4];
  SPlainVertex vertices[4];
};

}  // namespace menu2
