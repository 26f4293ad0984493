#pragma once
// The numbers that rise over units in battle (HP changes), the miss caption
// and the level-up caption. The pop-up lays out its billboards in its first
// update and ends; the billboards carry all motion and fading.
#include <array>
#include <cstdint>

#include "effects/billboard.h"
#include "effects/effect.h"

namespace efEffect {

inline constexpr int kPopupMissCaption = 10;
inline constexpr int kPopupLevelUpCaption = 11;
inline constexpr int kPopupMaxDigits = 10;

class CPopup : public tobiro::effects::CEffect {
 public:
  // A caption: `mode` 10 (miss) or 11 (level up); any other mode shows nothing.
  CPopup(const D3DXVECTOR3& position, int mode);
  // A number: the digits of |value| in `row` 0..4 of the number sheet.
  CPopup(const D3DXVECTOR3& position, int32_t value, int row, bool large);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  // The magnitude being split; unsigned so that the most negative value has one.
  uint32_t value = 0;
  int32_t mode = 0;
  std::array<int32_t, kPopupMaxDigits> digits;  // least significant first; -1 past the count
  int32_t digit_count = 0;
  int32_t cursor = 0;
  int32_t row = 0;
  uint8_t large = 0;

 private:
  void lay_out_digits(float s);
  void lay_out_caption(float s, float c);
};

// Screen-size factor of a number: 1.5 when large, else 1, grown by the camera
// distance past 40.
float popup_scale(float distance, bool large);
// Caption size: 3.5 up to distance 40, then 2.625 * distance / 40.
float popup_caption_size(float distance);
// The angle (radians) of the horizontal line the digits stand on, square to
// the view direction. A vertical view has no such line; it keeps the angle of
// the last view that had one.
float popup_axis_angle(const D3DXVECTOR3& view);
// The texture cell of digit 0..9 in row 0..4 of the 320 x 192 number sheet.
tobiro::effects::uv_rect_t popup_digit_cell(int digit, int row);

float ease_linear_first_0_3(double t);
float ease_square_first_0_2(double t);
float ease_caption_bounce(double t);

}  // namespace efEffect
