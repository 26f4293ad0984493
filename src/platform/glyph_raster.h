#pragma once
// Glyph rasterising with FreeType: a face at one pixel size, drawn as 8-bit
// coverage, anti-aliased or one bit per pixel, with bold and italic made up
// when the face has no such style. Characters the face lacks are drawn from
// a fallback face that has them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::fonts {

// The FreeType session: started once by the text start-up, stopped at
// shut-down after every face is gone. Start reports false when already
// started or when FreeType cannot start.
bool start_engine(int* status);
void stop_engine();
bool engine_started();

struct face_metrics {
  int ascent = 0;       // pixels above the baseline
  int descent = 0;      // pixels below it
  int height = 0;       // line height
  int max_advance = 0;  // widest advance
  int average_advance = 0;
  bool variable_pitch = true;
};

struct run_box {
  float advance = 0;  // pen advance of the run
  int left = 0;       // ink bounds relative to the pen start, pixels
  int right = 0;
};

class glyph_face {
 public:
  // Null when no face file is installed for the request.
  static std::unique_ptr<glyph_face> open(const std::u16string& face, int pixel_height, int weight, bool italic,
                                          bool antialiased, int charset);
  virtual ~glyph_face() = default;
  virtual const face_metrics& metrics() const = 0;
  virtual run_box measure(std::u16string_view units) = 0;
  // Draws the run with its pen starting at (x, y + ascent) into a coverage
  // buffer, adding coverage (saturating) and clipping to the buffer; gives
  // the run's measure as `measure` would.
  virtual run_box draw(std::u16string_view units, std::uint8_t* coverage, int width, int height, int stride, int x,
                       int y) = 0;
};

}  // namespace platform::fonts
