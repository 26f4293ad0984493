#pragma once
// One staff roll: text lines in five fonts and pictures, scrolling or fixed,
// timed against the music from a table of 265-byte records. The roll's
// clock is the music's elapsed time since the roll was made, in
// milliseconds, plus an offset that fast-forward grows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "backends/texture_ref.h"
#include "system_menus/staff_roll/staff_line_image.h"

struct D3DFont;

inline constexpr std::size_t kStaffRecordSize = 265;
inline constexpr int kStaffFonts = 5;

// What loading asks of fonts and pictures, and where the roll is shown.
struct staff_roll_metrics {
  std::function<double(int font)> line_height;
  std::function<int32_t(int font, const std::string& text)> text_width;  // -1 without the font
  // The picture of a name, empty when it does not load.
  std::function<texture_ref(const std::string& name)> picture;
  double scale = 1.0;  // virtual-to-window scale
  int32_t client_height = 720;
  int32_t left = 0, right = 1280, top = 0;  // the picture area
};

struct staff_line {
  double start, end;
  int32_t font, x;
  std::string text;
  std::optional<staff_line_image> image;  // made when the line first shows
};

struct staff_picture {
  double start, end, fade_in, fade_out;
  int32_t type, x;
  std::string name;
  texture_ref texture;
};

class CStaffRoll {
 public:
  CStaffRoll(uint32_t music_start, staff_roll_metrics metrics);
  ~CStaffRoll();
  CStaffRoll(const CStaffRoll&) = delete;
  CStaffRoll& operator=(const CStaffRoll&) = delete;

  // Reads the data file of the name; false (logged) when its length is 0
  // or no multiple of the record size.
  bool Load(const std::u16string& name);
  bool LoadBytes(const uint8_t* bytes, std::size_t size);

  // The roll's clock at the music's elapsed time, limited to the end.
  double Clock(uint32_t music_now) const;
  // Moves the lines and pictures between the pending and shown lists for
  // the clock and draws the shown ones; true once the clock reached the end.
  bool Step(double clock, bool dark);

  // A roll with the five fonts at the screen's scale, measuring and
  // drawing on the screen.
  static std::unique_ptr<CStaffRoll> ForScreen(uint32_t music_start);

  std::deque<staff_line> pending_lines, shown_lines;
  std::deque<staff_picture> pending_pictures, shown_pictures;
  uint32_t music_start;
  double end_time = std::numeric_limits<double>::max();
  double time_offset = 0.0;

 private:
  void Draw(double clock, bool dark);
  double ScrollY(double clock, double start, double end) const;

  staff_roll_metrics metrics_;
  std::array<D3DFont*, kStaffFonts> fonts_{};
};
