#pragma once
// Where the message windows stand on screen: the metrics scaled from the
// 1280x720 design, the layout points of the lower and upper window (from
// the metrics, or from the frame's own layout points), and the shared
// text settings with the enter cursor that follows the text.
#include <cstdint>
#include <limits>
#include <span>

struct MessageScreenMetrics {
  double scale = 1.0;                           // S
  std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the scaled 1280x720 rectangle, centred
  std::int32_t width = 0, height = 0;           // client area
  std::int32_t base_size = 0;                   // B
  std::int32_t font_size = 0;                   // F, also the character pitch
  std::int32_t line_height = 0;                 // L
};

MessageScreenMetrics ComputeMessageScreenMetrics(std::int32_t client_width, std::int32_t client_height);
// The metrics of the current back buffer.
MessageScreenMetrics CurrentMessageScreenMetrics();

struct MessagePoint {
  std::int32_t x = 0, y = 0;
  bool operator==(const MessagePoint&) const = default;
};

// A layout point of a frame animation, in sprite pixels.
struct FrameLayoutPoint {
  std::int16_t x = 0, y = 0;
};

struct MessageWindowPoints {
  // 0 origin, 1 enter cursor, 2 message-area top left, 3 first text line,
  // 4 optional (-1, -1) unless the frame gives it.
  MessagePoint point[5];
  std::int32_t base_line = 0;
  // Lower window only: the line splitting it and the bound above it.
  std::int32_t split_line = 0;
  std::int32_t upper_bound = 0;
};

MessageWindowPoints ComputeMessageWindowPoints(const MessageScreenMetrics& m, bool upper,
                                               std::span<const FrameLayoutPoint> frame_points);

inline constexpr std::int32_t kTextColumnDefault = 28;
inline constexpr std::int32_t kTextDrawPointUnset = std::numeric_limits<std::int32_t>::max();

// Shared by both windows; the scenario reset puts them back.
struct MessageTextSettings {
  std::int32_t column = kTextColumnDefault;
  std::int32_t draw_x = kTextDrawPointUnset, draw_y = kTextDrawPointUnset;
  double draw_time = -1.0;  // seconds per character; negative: the player's text speed
  std::int32_t tracked_x = 0, tracked_y = 0;

  void SetColumn(double value);
  void SetDrawPoint(double x, double y);
  // Seconds per character for the player's text speed level.
  double SecondsPerCharacter(std::int32_t text_speed) const;
  bool DrawnGradually(std::int32_t text_speed) const { return SecondsPerCharacter(text_speed) > 0; }
  // After a grapheme of `units` UTF-16 units drawn at (x, y) with a font of
  // character width `char_width` (0: F) and vertical offset `offset`.
  void TrackEnterCursor(std::int32_t x, std::int32_t y, std::int32_t char_width, std::int32_t offset,
                        std::int32_t units, std::int32_t font_size);
  // Where the click-wait cursor goes when it follows the text; the word
  // plane's position (fx, fy) when it exists, else (X0, Y0).
  MessagePoint EnterCursorPos(const MessageScreenMetrics& m, double fx, double fy) const;
};

MessageTextSettings& GetMessageTextSettings();

// The player's text speed levels 0..12 in seconds per character.
double TextSpeedSeconds(std::int32_t level);
