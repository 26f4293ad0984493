/*
 * Draws the slot grid's frame lines and its cursor on whole pixel positions on top of the
 * toolkit's standard looks. grid_frame and slot_cursor create the objects, and the toolkit then
 * calls their Draw with the current placement. A frame keeps the line colour it was created with,
 * and only its opacity follows the placement.
 */
#include "system_menus/save_load_pages/save_load_appearances.h"

#include "backends/d3d_app.h"

#include <algorithm>
#include <cmath>

namespace {

// `colour` with its alpha byte scaled by the placement's opacity.
std::uint32_t faded(std::uint32_t colour, float alpha)
{
  // The 0.5 rounds to nearest: 0xFF at opacity 0.5 gives 127.5 + 0.5 = 128, or 0x80.
  const float a = float(colour >> 24) * std::clamp(alpha, 0.0f, 1.0f);
  return (std::uint32_t(a + 0.5f) << 24) | (colour & 0xFFFFFFu);
}

void line(float left, float top, float right, float bottom, std::uint32_t colour)
{
  const RECT r{LONG(left), LONG(top), LONG(right), LONG(bottom)};
  D3D_ColorFill(&r, colour);
}

}  // namespace

// Counts below 1 become 1, since Draw divides by them.
save_load_menu_t::frame_appearance_t::frame_appearance_t(std::uint32_t colour, int columns, int rows, bool lead_line)
    : menu2::CStandardFrameAppearance(0.0f, 0.0f),
      colour_(colour),
      columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      lead_line_(lead_line)
{
}

bool save_load_menu_t::frame_appearance_t::Draw(menu2::SAppearanceParam& param)
{
  // The standard frame is drawn first, so the lines lie over it.
  const bool drawn = menu2::CStandardFrameAppearance::Draw(param);
  if (param.alpha <= 0.0f) return drawn;
  const menu2::SFloatRect area = GetClientArea(param);
  const float cell_w = (area.right - area.left) / float(columns_);
  const float cell_h = (area.bottom - area.top) / float(rows_);
  const std::uint32_t c = faded(colour_, param.alpha);
  for (int col = lead_line_ ? 0 : 1; col < columns_; ++col) {
    // Rounding down each position, not the cell width, keeps the error from adding up: 3 columns
    // over 100 pixels put lines at 33 and 66.
    const float x = std::floor(area.left + float(col) * cell_w);
    line(x, area.top, x + 1, area.bottom, c);
  }
  for (int row = 1; row < rows_; ++row) {
    const float y = std::floor(area.top + float(row) * cell_h);
    line(area.left, y, area.right, y + 1, c);
  }
  return true;
}

bool save_load_menu_t::cursor_appearance_t::Draw(menu2::SAppearanceParam& param)
{
  // The standard cursor is placed by the list's transform, which can land
  // between pixels at a fractional scale; here each corner is rounded to a
  // whole pixel first and then set half a pixel back.
  const menu2::SFloatRect r = param.TransformRect(0.0f, 0.0f, width, height);
  const float left = menu2::SnapPixel(r.left), top = menu2::SnapPixel(r.top);
  const float right = menu2::SnapPixel(r.right), bottom = menu2::SnapPixel(r.bottom);
  positions[0] = {left, top, 0};
  positions[1] = {right, top, 0};
  positions[2] = {right, bottom, 0};
  positions[3] = {left, bottom, 0};
  // The corners are already transformed, so only the opacity is passed on; handing over param
  // would apply its transform twice.
  menu2::SAppearanceParam placed;
  placed.alpha = param.alpha;
  return menu2::CStandardCursorAppearance::Draw(placed);
}

std::shared_ptr<menu2::CFrameAppearance> save_load_menu_t::grid_frame(int columns, int rows, bool lead_line) const
{
  return std::make_shared<frame_appearance_t>(line_colour(), columns, rows, lead_line);
}

std::shared_ptr<menu2::CCursorAppearance> save_load_menu_t::slot_cursor()
{
  return std::make_shared<cursor_appearance_t>();
}
