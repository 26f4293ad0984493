/*
 * Computes the click-wait cursor's pixel position from values the caller has gathered, and holds
 * the one set of script switches.
 */
#include "script/message/mode_indicator.h"

#include <cmath>

namespace {

// Negative, and cut towards zero: size 24 gives -26.
std::int32_t indicator_line(std::int32_t base_size) { return static_cast<std::int32_t>(-1.1 * base_size); }

}  // namespace

MessagePoint ModeIndicatorPosition(const ModeIndicatorPlace& place, std::int32_t base_size)
{
  MessagePoint p = place.enter_point;
  if (place.follow_text) {
    p = {static_cast<std::int32_t>(place.enter_cursor.x + place.plane_x),
         static_cast<std::int32_t>(place.enter_cursor.y + place.plane_y)};
    // Subtracting a negative moves the sprite down: for size 24, 0.35 * -26 is cut to -9, so y
    // grows by 9.
    if (place.has_sprite) p.y -= static_cast<std::int32_t>(0.35 * indicator_line(base_size));
  }
  // Cut before multiplying: size 24 moves it 3 * 26 = 78 left.
  if (place.face_on_right) p.x -= 3 * static_cast<std::int32_t>(1.1 * base_size);
  return p;
}

MessagePoint ModeIndicatorGlyphPosition(MessagePoint position, std::int32_t base_size, double scale, std::uint32_t t_ms)
{
  const std::int32_t l = indicator_line(base_size);
  // Lies between -4 * scale and 0, so subtracting it lowers the glyph.
  const auto bob = static_cast<std::int32_t>(-4 * scale * std::fabs(std::sin(t_ms / 333.0)));
  return {position.x + l / 2, position.y + l - bob};
}

EnterCursorSwitches& GetEnterCursorSwitches()
{
  static EnterCursorSwitches switches;
  return switches;
}
