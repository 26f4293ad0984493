#include "effects/catalogue/screen_model/battle_number_popup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_view.h"
#include "effects/vertex_mgr.h"
#include "foundation/easing_curves.h"

using tobiro::effects::CVertexMgr;
using tobiro::effects::vertex_mgr_table;

namespace efEffect {
namespace {

constexpr int kNumberKind = 8;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kEchoColour = 0x28FFFFFFu;

constexpr double kDigitLifetime = 0.7;
constexpr float kDigitWidth = 0.84000003f * 0.93f;
constexpr float kDigitHeight = 1.0500001f * 0.93f;
constexpr float kDigitPitch = 1.12f;
constexpr float kDigitRise = 1.5f;
constexpr float kLargeLift = 0.75f;
constexpr float kLargeGrowth = 3.0f;

constexpr double kCaptionLifetime = 1.2;
constexpr double kEchoLifetime = 0.5;
constexpr double kEchoDelay = 0.36;
constexpr double kEchoStagger = 0.1;

// The sheet: ten digits of 32 x 40 pixels per row, five rows, the last row
// cut short by the sheet's bottom edge.
constexpr float kSheetWidth = 320.0f;
constexpr float kSheetHeight = 192.0f;
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 40;
constexpr int kLastRow = 4;

// Numbers of one moment stand a digit's pitch apart across the view, else
// the later one is stacked above the earlier, this part of a digit's half
// height between them.
constexpr float kStackGap = 0.2f;

float g_last_axis_angle = 0.0f;

// A digit of a number, which knows the row it stands in, so that a later
// number can keep clear of it.
class number_digit_t final : public CBillboard {
 public:
  number_digit_t(double lifetime, const BillboardParam& param, float half_pitch_, float half_height_)
      : CBillboard(lifetime, param, kNumberKind), half_pitch(half_pitch_), half_height(half_height_)
  {
  }
  float half_pitch;
  float half_height;
};

// Rises by `height` times the eased age in seconds.
void set_rise(CBillboard& b, float height, EaseFn ease)
{
  b.position.callback = tween_float3_add;
  b.position.ease = ease;
  b.position.p1[0] = 0.0f;
  b.position.p1[1] = height;
  b.position.p1[2] = 0.0f;
}

// A kind-8 billboard drawn over the scene, or null when its manager refuses it.
CBillboard* put(CBillboard* made, const char16_t* texture)
{
  CBillboard* b = emit_billboard(made, texture);
  if (b != nullptr) b->depth_test = 0;
  return b;
}

CBillboard* put(const char16_t* texture, const D3DXVECTOR3& at, float width, float height, uint32_t argb,
                const uv_rect_t& uv, double lifetime)
{
  BillboardParam param;
  make_billboard_param(param, at, width, height, argb, uv, 0.0f);
  return put(new CBillboard(lifetime, param, kNumberKind), texture);
}

// How far along `up` a new row, centred at `at` and `half_width` wide across
// the view, must be lifted so that it neither overlaps nor abuts the digits
// of numbers still showing: it stands on top of any digit it would meet. A
// row lifted clear of an earlier one stays clear, as the later number rises
// the faster; one below an earlier number is lifted too when its rise would
// catch up with it.
float stacking_lift(const D3DXVECTOR3& at, const D3DXVECTOR3& axis, const D3DXVECTOR3& up, float half_width,
                    float half_height, float pitch, float rise)
{
  const CVertexMgr* numbers = vertex_mgr_table[kNumberKind];
  if (numbers == nullptr) return 0.0f;
  const float across = D3DXVec3Dot(&at, &axis), base = D3DXVec3Dot(&at, &up);
  const float gap = kStackGap * half_height;
  float lift = 0.0f;
  for (bool moved = true; moved;) {
    moved = false;
    for (const CBillboard* b : numbers->entries) {
      const auto* digit = dynamic_cast<const number_digit_t*>(b);
      if (digit == nullptr || digit->time < 0.0 || digit->time >= digit->lifetime) continue;
      const float x = D3DXVec3Dot(&digit->current.position, &axis);
      if (std::fabs(x - across) >= half_width + digit->half_pitch + pitch) continue;
      const float y = D3DXVec3Dot(&digit->current.position, &up) - (base + lift);
      const float clear = half_height + digit->half_height + gap;
      // A row just lifted onto this digit stands clear of it.
      if (y <= -clear * (1.0f - 1e-4f) || y >= clear + rise) continue;
      lift += y + clear;
      moved = true;
    }
  }
  return lift;
}

}  // namespace

float popup_scale(float distance, bool large)
{
  float s = large ? 1.5f : 1.0f;
  if (distance > 40.0f) s *= distance / 40.0f;
  return s;
}

float popup_caption_size(float distance) { return distance <= 40.0f ? 3.5f : 2.625f * distance / 40.0f; }

float popup_axis_angle(const D3DXVECTOR3& view)
{
  const float across = std::sqrt(view.x * view.x + view.z * view.z);
  if (!(across > 0.0f) || !std::isfinite(across)) return g_last_axis_angle;
  const double theta = std::acos(std::clamp(double(view.x / across), -1.0, 1.0)) * 180.0 / std::numbers::pi;
  double f = theta - 90.0;
  if (view.z < 0.0f) f = 180.0 - f;
  g_last_axis_angle = float(f * std::numbers::pi / 180.0);
  return g_last_axis_angle;
}

uv_rect_t popup_digit_cell(int digit, int row)
{
  const float left = float(kCellWidth * digit + 1) / kSheetWidth;
  const float right = float(kCellWidth * digit + kCellWidth - 1) / kSheetWidth;
  const float top = float(kCellHeight * row + 1) / kSheetHeight;
  const float bottom = row == kLastRow ? 1.0f : float(kCellHeight * row + kCellHeight - 1) / kSheetHeight;
  return {left, top, right, bottom};
}

float ease_linear_first_0_3(double t) { return t < 0.3 ? float(t / 0.3) : 1.0f; }

float ease_square_first_0_2(double t) { return t < 0.2 ? float((t / 0.2) * (t / 0.2)) : 1.0f; }

float ease_caption_bounce(double t)
{
  constexpr double pi = std::numbers::pi;
  if (t < 0.3) {
    const double u = t / 0.3;
    const double hump = std::fabs(std::sin(pi * u));
    return float(u < 0.5 ? hump : 0.5 + 0.5 * hump);
  }
  if (t < 0.5) return float(0.5 + 0.25 * std::fabs(std::sin(pi * (t - 0.3) / 0.2)));
  return 0.5f;
}

CPopup::CPopup(const D3DXVECTOR3& position_, int mode_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), mode(mode_)
{
  digits.fill(-1);
}

CPopup::CPopup(const D3DXVECTOR3& position_, int32_t value_, int row_, bool large_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      value(value_ < 0 ? 0u - uint32_t(value_) : uint32_t(value_)),
      mode(row_),
      row(row_),
      large(large_ ? 1 : 0)
{
  digits.fill(-1);
  while (value != 0 && digit_count < kPopupMaxDigits) {
    digits[digit_count++] = int32_t(value % 10);
    value /= 10;
  }
  if (digit_count == 0) digits[digit_count++] = 0;
}

bool CPopup::Update(double)
{
  const float distance = effect_view.distance;
  if (mode >= 0 && mode <= kLastRow)
    lay_out_digits(popup_scale(distance, large != 0));
  else if (mode == kPopupMissCaption || mode == kPopupLevelUpCaption)
    lay_out_caption(popup_scale(distance, false), popup_caption_size(distance));
  return false;
}

void CPopup::lay_out_digits(float s)
{
  const float angle = popup_axis_angle(effect_view.direction);
  const D3DXVECTOR3 axis(std::cos(angle), 0.0f, std::sin(angle));
  const float w = kDigitWidth * s, h = kDigitHeight * s;
  // Screen up in the world: square to the view and to the digits' line.
  D3DXVECTOR3 up;
  D3DXVec3Cross(&up, &effect_view.direction, &axis);
  if (D3DXVec3Length(&up) > 0.0f) D3DXVec3Normalize(&up, &up);
  const float half_pitch = 0.5f * kDigitPitch * s;
  const float lift = stacking_lift(position, axis, up, half_pitch * float(digit_count), h, kDigitPitch * s,
                                   large != 0 ? 0.0f : kDigitRise * s * std::sqrt(float(kDigitLifetime)));
  const D3DXVECTOR3 anchor = position + up * lift;
  for (cursor = 0; cursor < digit_count; ++cursor) {
    const float offset = 0.56f * s * float(digit_count - 1) - kDigitPitch * s * float(cursor);
    D3DXVECTOR3 at = anchor + axis * offset;
    if (large != 0) at.y += kLargeLift * s;
    const float grow = large != 0 ? kLargeGrowth : 1.0f;
    BillboardParam param;
    make_billboard_param(param, at, grow * w, grow * h, kOpaqueWhite, popup_digit_cell(digits[cursor], row), 0.0f);
    CBillboard* b = put(new number_digit_t(kDigitLifetime, param, half_pitch, h), u"bt_number");
    if (b == nullptr) continue;
    if (large != 0) {
      set_size_to(*b, ease_square_first_0_2, w, h);
      set_fade(*b, 0.2f, 0.75f);
    } else {
      set_rise(*b, kDigitRise * s, ease_fn(ease::sqrt));
      set_fade(*b, 0.0f, 0.75f);
    }
  }
}

void CPopup::lay_out_caption(float s, float c)
{
  const char16_t* texture = mode == kPopupMissCaption ? u"bt_miss" : u"B_lvup";
  if (CBillboard* caption = put(texture, position, c / 2, c / 4, kOpaqueWhite, uv_rect_t{}, kCaptionLifetime)) {
    set_size_to(*caption, ease_linear_first_0_3, c, c / 2);
    set_rise(*caption, 3.0f * s, ease_caption_bounce);
    set_fade(*caption, 0.0f, 0.8f);
  }
  const int echoes = mode == kPopupMissCaption ? 1 : 2;
  const D3DXVECTOR3 raised(position.x, position.y + 1.5f * s, position.z);
  for (int j = 0; j < echoes; ++j) {
    CBillboard* echo = put(texture, raised, c, c / 2, kEchoColour, uv_rect_t{}, kEchoLifetime);
    if (echo == nullptr) continue;
    set_delay(*echo, kEchoDelay + kEchoStagger * j);
    set_size_to(*echo, ease::sqrt, 2 * c, c);
    set_fade(*echo, 0.0f, 0.5f);
  }
}

}  // namespace efEffect
