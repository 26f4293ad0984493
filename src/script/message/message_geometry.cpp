/*
 * Turns the client size into a scale and text sizes, and from these derives the layout points of a
 * message window and the enter cursor's position. The metrics are plain values computed afresh on
 * each call, while the text settings live in one shared object that the setters and the cursor
 * tracking change. Lengths are cut to whole pixels step by step, so the order of the roundings
 * affects the result.
 */
#include "script/message/message_geometry.h"

#include "script/message/message_layout.h"
#include "shell/main_window.h"

#include <algorithm>
#include <array>

MessageScreenMetrics ComputeMessageScreenMetrics(std::int32_t client_width, std::int32_t client_height)
{
  MessageScreenMetrics m;
  m.width = client_width;
  m.height = client_height;
  // The smaller ratio keeps the design's shape: 1600x720 gives scale 1, a 1280-wide rectangle and
  // x0 = 160.
  m.scale = std::min(client_width / 1280.0, client_height / 720.0);
  const auto w = static_cast<std::int32_t>(1280 * m.scale), h = static_cast<std::int32_t>(720 * m.scale);
  m.x0 = (client_width - w) / 2;
  m.y0 = (client_height - h) / 2;
  m.x1 = m.x0 + w;
  m.y1 = m.y0 + h;
  m.base_size = static_cast<std::int32_t>(25 * m.scale);
  // Each size derives from the already truncated one before it: at scale 1, 25 gives 27 (from
  // 27.5) and 27 gives 39 (from 39.15).
  m.font_size = static_cast<std::int32_t>(1.1 * m.base_size);
  m.line_height = static_cast<std::int32_t>(1.45 * m.font_size);
  return m;
}

MessageScreenMetrics CurrentMessageScreenMetrics()
{
  return ComputeMessageScreenMetrics(main_window::screen_width, main_window::screen_height);
}

MessageWindowPoints ComputeMessageWindowPoints(const MessageScreenMetrics& m, bool upper,
                                               std::span<const FrameLayoutPoint> frame_points)
{
  const std::int32_t F = m.font_size, L = m.line_height;
  const double S = m.scale;
  MessageWindowPoints p;
  // At 1280x720 (F 27, L 39) the upper base line is 156 + 19 + 81 - 13 = 243; the lower one is
  // 720.
  const std::int32_t y = upper ? m.y0 + 4 * L + L / 2 + 3 * F - F / 2 : m.y1;
  p.base_line = y;
  const std::int32_t xc = (m.width - 28 * F) / 2;
  p.point[0] = {m.x0, y};
  p.point[1] = {xc + 29 * F, static_cast<std::int32_t>(y - L / 2 + 2 * S)};
  p.point[2] = {xc, y - 4 * L - L / 2 + F / 2};
  p.point[3] = {xc, y - 3 * L - L / 2};
  p.point[4] = {-1, -1};
  const auto scaled = [S](std::int16_t v) { return static_cast<std::int32_t>(v * S); };
  const std::size_t k = frame_points.size();
  // Frame points replace the computed ones in order, from point 1 on; their y counts from the base
  // line, so a place above it is negative.
  if (k >= 1) p.point[1] = {scaled(frame_points[0].x) + m.x0, scaled(frame_points[0].y) + y};
  if (k >= 2) p.point[2] = {scaled(frame_points[1].x), scaled(frame_points[1].y) + (-F / 2) + y};
  if (k >= 3) p.point[3] = {scaled(frame_points[2].x), scaled(frame_points[2].y) + y};
  if (k >= 4) p.point[4] = {scaled(frame_points[3].x) + m.x0, scaled(frame_points[3].y) + y};
  if (!upper) {
    p.split_line = p.point[3].y + L;
    // Mirrors the bottom edge about the area's top: with points at 558 and 584 and y1 at 720 the
    // bound is 396.
    p.upper_bound = 2 * std::min(p.point[2].y, p.point[3].y) - m.y1;
  }
  return p;
}

double TextSpeedSeconds(std::int32_t level)
{
  static constexpr std::array<double, 13> seconds{0.115, 0.095, 0.08, 0.065, 0.05,   0.04, 0.03,
                                                  0.02,  0.015, 0.01, 0.005, 0.0025, 0};
  return seconds[static_cast<std::size_t>(std::clamp(level, 0, 12))];
}

void MessageTextSettings::SetColumn(double value)
{
  // Clamped before the cast, as converting an out-of-range double is undefined; 0.9 truncates to 0
  // and so gives the default.
  const auto n = static_cast<std::int32_t>(std::clamp(value, -1.0, 2147483647.0));
  column = n < 1 ? kTextColumnDefault : n;
}

void MessageTextSettings::SetDrawPoint(double x, double y)
{
  const auto coordinate = [](double v) {
    // Values at or above the 32-bit maximum land on the same number as kTextDrawPointUnset.
    return v < -10000 ? kTextDrawPointUnset : static_cast<std::int32_t>(std::min(v, 2147483647.0));
  };
  draw_x = coordinate(x);
  draw_y = coordinate(y);
}

double MessageTextSettings::SecondsPerCharacter(std::int32_t text_speed) const
{
  return draw_time < 0 ? TextSpeedSeconds(text_speed) : draw_time;
}

void MessageTextSettings::TrackEnterCursor(std::int32_t x, std::int32_t y, std::int32_t char_width, std::int32_t offset,
                                           std::int32_t units, std::int32_t font_size)
{
  const std::int32_t w = char_width != 0 ? char_width : font_size;
  // One unit of width 27 at x = 100 gives 1.75 * 27 + 100 = 147.25, so 147.
  tracked_x = static_cast<std::int32_t>((units + 0.75) * w + x);
  tracked_y = y + offset;
}

MessagePoint MessageTextSettings::EnterCursorPos(const MessageScreenMetrics& m, double fx, double fy) const
{
  if (draw_x == kTextDrawPointUnset) return {tracked_x, tracked_y};
  const std::int32_t a = 4 * m.font_size / 9;
  const std::int32_t dy = RubyBandHeight(m.font_size);
  const std::int32_t dx = dy - a;
  const double x = tracked_x + static_cast<std::int32_t>(draw_x * m.scale + m.x0) - fx - dx;
  const double y = tracked_y + static_cast<std::int32_t>(draw_y * m.scale + m.y0) - static_cast<std::int32_t>(fy) - dy;
  return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

MessageTextSettings& GetMessageTextSettings()
{
  static MessageTextSettings settings;
  return settings;
}
