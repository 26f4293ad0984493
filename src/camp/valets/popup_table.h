// The pop-up tables of the valet menus: lines of cells whose columns line
// up across lines, drawn in a speech-balloon window over everything else
// with a font scaled to the window. The youriki menu lists a valet's powers
// with the youriki each rank needs; the youkon menus list the youkon
// levels of a kind, marking what a pending change gains or loses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"

struct CBalloon;
struct D3DFont;

namespace tobiro::camp {

class popup_table_t {
 public:
  struct segment_t {
    std::u16string text;
    std::int32_t width = 0;
    std::int32_t align = -1;  // -1 left, 0 centred, 1 right within the column
    bool gap = false;
  };
  struct line_t {
    std::vector<segment_t> segments;
    std::uint32_t colour = 0xFF000000u;
    std::int32_t height = 0;
    bool sets_widths = true;
  };

  // Sized for the window's current display scale.
  popup_table_t();
  ~popup_table_t();

  // Title lines do not widen the columns, so a long title spills over.
  void title_line(const std::u16string& text);
  void icon_line(segment_t first, const std::u16string& text, std::uint32_t colour);
  void level_line(const std::u16string& label, std::int32_t number, const std::u16string& text, std::uint32_t colour);
  static segment_t number_segment(std::int32_t number);
  void layout();
  void draw(const POINT& origin) const;

  std::int32_t size;
  std::int32_t line_height;
  std::int32_t width;
  std::int32_t height = 0;
  std::int32_t pad;
  std::shared_ptr<D3DFont> font;
  std::vector<line_t> lines;
  std::vector<std::int32_t> column_widths;
};

// The window stays while the owner is held; an empty table opens nothing.
using popup_owner_t = std::shared_ptr<CBalloon>;
popup_owner_t open_popup(std::unique_ptr<popup_table_t> table, std::int32_t window_x, std::int32_t window_y);

// The window point of a virtual-screen point under the current geometry.
POINT window_point(float x, float y);

}  // namespace tobiro::camp
