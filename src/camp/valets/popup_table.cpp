/*
 * Builds small tables of text and draws them in a balloon window. Lines are added first, then
 * layout() measures them into shared column widths and a total height, and open_popup sizes the
 * window from the result. The window calls back into draw, which relies on the widths layout left
 * behind. From a successful open_popup on, the returned owner controls both window and table.
 */
#include "camp/valets/popup_table.h"

#include <algorithm>

#include "backends/d3d_font.h"
#include "backends/d3d_font_icons.h"
#include "foundation/format.h"
#include "foundation/numeric_helpers.h"
#include "foundation/resource_paths.h"
#include "menu_toolkit/balloon.h"
#include "menu_toolkit/menu_fonts.h"
#include "shell/main_window.h"

namespace tobiro::camp {
namespace {

constexpr std::uint32_t kTitleColour = 0xFF3F7F3Fu;
constexpr std::uint32_t kFontFlags = 0x00010C00u;
constexpr std::int32_t kImageKind = 17;
constexpr std::int32_t kIconCell = 20;
// May leave the screen, no tail.
constexpr std::uint32_t kPopupFlags = CBalloon::kCentred | CBalloon::kMayLeaveScreen;

int on_balloon(CBalloon*, int stage, const POINT* origin, void* user)
{
  // user is the table given to CreateSized, so it has to outlive the window.
  if (stage == 2 && origin) static_cast<const popup_table_t*>(user)->draw(*origin);
  return 0;
}

std::int32_t measure(D3DFont& font, const std::u16string& text)
{
  if (text.empty()) return 0;
  D3DFont::measure_t m{};
  m.begin = text.data();
  m.end = text.data() + text.size();
  // Flags and icons are the ones draw uses; with others the measured widths would not match the
  // drawn text.
  m.flags = font.flags;
  m.icon = &font.icon;
  D3DFont::Measure(font.shared.get(), m);
  return m.size.cx;
}

}  // namespace

popup_table_t::popup_table_t()
{
  // All sizes derive from the scale and are cut to whole pixels. Scale 1.0 gives size 20, line
  // height 24, width 240 and pad 0; scale 1.875 gives 37, 44, 444 and 8.
  const double scale = main_window::game_area.scale;
  size = std::int32_t(scale * 20.0);
  line_height = size * 120 / 100;
  width = size * 12;
  pad = std::int32_t((scale - 1.0) / 0.875 * 8.0);
  font = menu2::GetFont(menu2::SFontParam{size, 8, false, true, 0, 0x100});
  // Without a font the table still works: layout measures 0 and draw returns at once.
  if (font) {
    font->flags = std::int32_t(kFontFlags);
    font->icon = std::make_shared<D3DFont_UserIcon>(
        make_resource_path(resource_path_kinds, kImageKind, u"battle\\bt_icons16"), kIconCell);
  }
}

popup_table_t::~popup_table_t() = default;

void popup_table_t::title_line(const std::u16string& text)
{
  // A title line is a quarter taller than the others: 30 where they have 24.
  lines.push_back({{{text, 0, -1, true}, {u"", 0, -1, false}}, kTitleColour, line_height * 5 / 4, false});
}

void popup_table_t::icon_line(segment_t first, const std::u16string& text, std::uint32_t colour)
{
  lines.push_back({{std::move(first), {text, 0, -1, true}}, colour, line_height, true});
}

void popup_table_t::level_line(const std::u16string& label, std::int32_t number, const std::u16string& text,
                               std::uint32_t colour)
{
  lines.push_back({{{label, 0, -1, false}, number_segment(number), {text, 0, -1, true}}, colour, line_height, true});
}

popup_table_t::segment_t popup_table_t::number_segment(std::int32_t number)
{
  // Right alignment lines up the last digits of numbers in the same column.
  return {format_wide(u"%I32i%s", number, u""), 0, 1, true};
}

void popup_table_t::layout()
{
  // Starting from nothing lets layout run again after more lines are added.
  column_widths.clear();
  height = 0;
  for (line_t& line : lines) {
    // The line with the most segments sets the number of columns; shorter lines use the first
    // ones.
    if (column_widths.size() < line.segments.size()) column_widths.resize(line.segments.size(), 0);
    for (std::size_t i = 0; i < line.segments.size(); ++i) {
      segment_t& s = line.segments[i];
      s.width = font ? measure(*font, s.text) : 0;
      if (line.sets_widths) column_widths[i] = std::max(column_widths[i], s.width);
    }
    height += line.height;
  }
}

void popup_table_t::draw(const POINT& origin) const
{
  if (!font) return;
  const double scale = main_window::game_area.scale;
  const std::int32_t gap = std::max(size / 4, 1);
  std::int32_t y = origin.y - std::int32_t(2 * scale) + pad;
  for (const line_t& line : lines) {
    font->colour = line.colour;
    std::int32_t x = origin.x + pad + std::int32_t(4 * scale);
    // Limits the loop to columns that layout has measured, so a line added since cannot read past
    // the widths.
    const std::size_t columns = std::min(column_widths.size(), line.segments.size());
    for (std::size_t i = 0; i < columns; ++i) {
      const segment_t& s = line.segments[i];
      const std::int32_t w = column_widths[i];
      // In a column 40 wide, a segment of 10 starts at x, x + 15 or x + 30 for left, centred and
      // right.
      const std::int32_t at = s.align < 0 ? x : s.align == 0 ? x + (w - s.width) / 2 : x + w - s.width;
      if (!s.text.empty()) {
        font->pending_colour = 0;
        D3DFont::Draw(font->shared.get(), float(at), float(y), nullptr, 0, s.text.data(), s.text.data() + s.text.size(),
                      font->scale, nullptr, font->flags, font->colour, &font->pending_colour, &font->current_colour,
                      &font->icon);
      }
      // An empty segment draws nothing but still takes up its column, which keeps the next ones in
      // line.
      x += w + (s.gap ? gap : 0);
    }
    y += line.height;
  }
}

popup_owner_t open_popup(std::unique_ptr<popup_table_t> table, std::int32_t window_x, std::int32_t window_y)
{
  if (!table || table->height <= 0) return nullptr;
  // The unique_ptr still owns the table here, so a failed creation frees it on return.
  CBalloon* balloon = CBalloon::CreateSized(window_x, window_y, table->width + 2 * table->pad,
                                            table->height + 2 * table->pad, on_balloon, table.get(), kPopupFlags);
  if (!balloon) return nullptr;
  balloon->no_tail = 1;
  // The window is released first, so its drawing never sees a freed table.
  popup_table_t* owned = table.release();
  return popup_owner_t(balloon, [owned](CBalloon* b) {
    CBalloon::Release(b);
    delete owned;
  });
}

POINT window_point(float x, float y)
{
  const main_window::game_area_t& area = main_window::game_area;
  // Scales first, then adds the corner of the game area: x 100 at scale 2 with left 10 gives 210.
  // Halves round to the even number.
  return POINT{LONG(round_half_even(float(x * area.scale + area.rect.left))),
               LONG(round_half_even(float(y * area.scale + area.rect.top)))};
}

}  // namespace tobiro::camp
