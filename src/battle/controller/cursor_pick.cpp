// The floor cell under the pointer and the cursor's developer-overlay lines.
#include <cmath>
#include <limits>
#include <locale>
#include <numbers>
#include <sstream>
#include <string>

#include "backends/render_view_state.h"
#include "battle/controller/floor_pick.h"
#include "battle/controller/main.h"
#include "battle/controller/turn_helpers.h"
#include "battle/system/battle_system.h"
#include "foundation/utf_text.h"
#include "runtime/cursor_part.h"
#include "runtime/debug_overlay.h"
#include "shell/main_window.h"

namespace tobiro::battle {
namespace {

constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();

// One plane for every pick; NaN and any other non-zero value ask for it
// to be made again.
D3DXPLANE floor_plane{};
float floor_plane_rebuild = nan_f;

const D3DXPLANE& current_floor_plane()
{
  // NaN compares unequal to zero, so the initial value makes the first pick build the plane. It is
  // the level plane through the origin, y = 0, and is kept until a rebuild is asked for.
  if (floor_plane_rebuild != 0.0f) {
    floor_plane_rebuild = 0.0f;
    const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXPlaneFromPointNormal(&floor_plane, &origin, &up);
  }
  return floor_plane;
}

// no_cell is the smallest 32-bit integer and marks a missing cell, so it must not enter the
// subtraction. The rest is subtracted as doubles because two far-apart cells could overflow an
// integer. A NaN result passes through atan2 and ends as direction -1.
float cell_difference(std::int32_t a, std::int32_t b)
{
  if (a == cursor_t::no_cell || b == cursor_t::no_cell) return nan_f;
  return static_cast<float>(static_cast<double>(a) - static_cast<double>(b));
}

// The client point as a point of the virtual screen inside the game area.
float_pair to_virtual(float x, float y)
{
  const RECT& area = main_window::game_area.rect;
  const float width = float(area.right - area.left);
  const float height = float(area.bottom - area.top);
  // An empty game area would divide by zero below, so the point is passed on unscaled.
  if (width <= 0.0f || height <= 0.0f) return {x, y};
  // A pointer halfway across the game area lands at half the virtual width, whatever the window
  // size. Points outside the area are not clamped: left of it, x becomes negative.
  return {(x - float(area.left)) * virtual_screen_width / width,
          (y - float(area.top)) * virtual_screen_height / height};
}

// Directions run clockwise from 0 for north to 7 for north-west; -1, the cursor's value for no
// direction, prints as a dash.
const char16_t* direction_name(std::int32_t direction)
{
  static constexpr const char16_t* names[] = {u"N", u"NE", u"E", u"SE", u"S", u"SW", u"W", u"NW"};
  return direction >= 0 && direction < 8 ? names[direction] : u"-";
}

// Numbers as the overlay's wide streams print them by default.
class line_writer_t {
 public:
  // The classic locale keeps digit grouping and decimal commas out of the lines.
  line_writer_t() { out_.imbue(std::locale::classic()); }
  template <class T>
  line_writer_t& operator<<(const T& value)
  {
    out_ << value;
    return *this;
  }
  template <class... Numbers>
  line_writer_t& tuple(Numbers... numbers)
  {
    put_tuple(out_, numbers...);
    return *this;
  }
  std::u16string text() const { return utf8_to_u16(out_.str()); }

 private:
  std::ostringstream out_;
};

float minus_two(float v) { return std::isnan(v) ? v : v - 2.0f; }

// The overlay shows grid coordinates two below the internal ones: internal 5 reads 3. The 64-bit
// result keeps cells next to the integer minimum from overflowing, and no_cell prints unchanged.
std::int64_t minus_two(std::int32_t v) { return v == cursor_t::no_cell ? v : std::int64_t(v) - 2; }

}  // namespace

// Only sets the flag; the plane is made again by the next pick.
void request_floor_plane_rebuild() { floor_plane_rebuild = 1.0f; }

std::int32_t direction_of_angle(float angle) { return std::isnan(angle) ? -1 : yaw_to_dir(angle); }

// Casts a line through the screen point onto the floor plane, turns the hit into a grid cell, then
// measures it against the player's area. A null area means there is no player to measure from.
void pick_cursor(cursor_t& cursor, float x, float y, bool inside, const D3DVIEWPORT9& viewport,
                 const D3DXMATRIX& view_projection, const h_rect_t<int>* player_area)
{
  cursor.inside = inside;
  // A pointer reported as outside still counts as on screen while its point lies within the
  // virtual screen, right and bottom edges excluded.
  cursor.on_screen = inside || (0.0f <= x && 0.0f <= y && x < virtual_screen_width && y < virtual_screen_height);
  cursor.screen_x = x;
  cursor.screen_y = y;

  const D3DXPLANE& plane = current_floor_plane();
  // The same screen point at depth 0 and depth 1 gives the two ends of the line of sight.
  const D3DXVECTOR3 screen[2] = {{x, y, 0.0f}, {x, y, 1.0f}};
  D3DXVECTOR3 line[2];
  // The combined view-projection goes in the world slot; the null projection and view count as
  // identity, so the matrices are not applied twice.
  D3DXVec3UnprojectArray(line, sizeof(D3DXVECTOR3), screen, sizeof(D3DXVECTOR3), &viewport, nullptr, nullptr,
                         &view_projection, 2);
  D3DXVECTOR3 hit;
  // A line parallel to the floor has no intersection; its far end then stands in for the hit.
  if (!D3DXPlaneIntersectLine(&hit, &plane, &line[0], &line[1])) hit = line[1];
  cursor.hit_x = hit.x;
  cursor.hit_y = hit.y;
  cursor.hit_z = hit.z;

  const auto width = static_cast<int>(stratum::current_floor_width());
  const auto height = static_cast<int>(stratum::current_floor_height());
  cursor.grid_x = world_to_grid_coord(hit.x, width, false);
  cursor.grid_y = world_to_grid_coord(hit.z, height, true);
  cursor.cell_x = round_half_even_to_int(cursor.grid_x);
  cursor.cell_y = round_half_even_to_int(cursor.grid_y);

  // The cursor is reused between picks, so everything relative to the player is reset here, or
  // values from an earlier pick would remain.
  if (!player_area) {
    cursor.player_center_x = cursor.player_center_y = nan_f;
    cursor.offset_x = cursor.offset_y = 0.0f;
    cursor.offset_cells_x = cursor.offset_cells_y = 0;
    cursor.angle = nan_f;
    cursor.direction = -1;
    return;
  }
  const float_pair centre = rect_center(*player_area);
  cursor.player_center_x = centre.x;
  cursor.player_center_y = centre.y;
  cursor.offset_x = cursor.grid_x - centre.x;
  cursor.offset_y = cursor.grid_y - centre.y;
  cursor.offset_cells_x = round_half_even_to_int(cursor.offset_x);
  cursor.offset_cells_y = round_half_even_to_int(cursor.offset_y);
  constexpr float quarter_turn = std::numbers::pi_v<float> / 2.0f;
  // Within the player's top-left cell both cell differences would be zero, so the fractional
  // offset from the centre gives the angle. Elsewhere whole cells are compared, which keeps the
  // direction steady while the pointer moves inside one cell.
  if (cursor.cell_x == player_area->left && cursor.cell_y == player_area->top) {
    // At the exact centre atan2(0, 0) would give 0, the same as a cell straight to the right, so
    // NaN is stored for no direction.
    cursor.angle = cursor.offset_x == 0.0f && cursor.offset_y == 0.0f
                       ? nan_f
                       : std::atan2(cursor.offset_y, cursor.offset_x) + quarter_turn;
  } else {
    const float dx = cell_difference(cursor.cell_x, player_area->left);
    const float dy = cell_difference(cursor.cell_y, player_area->top);
    // The quarter turn moves zero from right to up. One cell above, dx 0 and dy -1, gives -pi/2 +
    // pi/2 = 0; one cell to the right gives pi/2. Up and to the left gives -pi/4, so the angle can
    // be negative.
    cursor.angle = std::atan2(dy, dx) + quarter_turn;
  }
  cursor.direction = direction_of_angle(cursor.angle);
}

void targeting_t::pick_floor(inputter::state_t& state, const unit_t* player)
{
  if (!state.input) return;
  input_info::input_inf_t::cursor_t& pointer = state.input->cursor;
  input_info::bring_up_to_date(pointer);
  const float_pair at = to_virtual(pointer.x, pointer.y);
  const D3DVIEWPORT9& device = render::view_state.viewport;
  // The viewport starts at the origin with the virtual size because the pointer was converted to
  // that space. Unprojecting divides by the depth range, so a device range of 0 to 0 is replaced
  // by 0 to 1.
  const D3DVIEWPORT9 viewport{0,
                              0,
                              std::uint32_t(virtual_screen_width),
                              std::uint32_t(virtual_screen_height),
                              device.MinZ,
                              device.MaxZ == device.MinZ ? 1.0f : device.MaxZ};
  const h_rect_t<int> area = player ? player->footprint() : h_rect_t<int>{};
  pick_cursor(*cursor_, at.x, at.y, pointer.inside, viewport, render::view_state.view_projection,
              player ? &area : nullptr);
}

// The suppliers capture this object, so they must not be called after it is gone; what raw_push
// returns is kept in debug_suppliers_.
void targeting_t::supply_debug_lines()
{
  if (!system.debug) return;
  debug_suppliers_.push_back(system.debug->raw_push([this](std::u16string& line) { fill_pointer_line(line); }));
  debug_suppliers_.push_back(system.debug->raw_push([this](std::u16string& line) { fill_float_grid_line(line); }));
  debug_suppliers_.push_back(system.debug->raw_push([this](std::u16string& line) { fill_int_grid_line(line); }));
}

void targeting_t::fill_pointer_line(std::u16string& line) const
{
  const cursor_t& c = *cursor_view_;
  line_writer_t out;
  // Capitals tell the two on-screen cases apart: "On Screen" is a pointer reported inside, "on
  // screen" only a point within the virtual bounds.
  out << (c.inside ? "On Screen" : c.on_screen ? "on screen" : "OffScreen") << " world";
  out.tuple(c.hit_x, c.hit_y, c.hit_z) << " screen";
  out.tuple(c.screen_x, c.screen_y);
  line = out.text();
}

void targeting_t::fill_float_grid_line(std::u16string& line) const
{
  const cursor_t& c = *cursor_view_;
  line_writer_t out;
  out << "grid(" << minus_two(c.grid_x) << ',' << minus_two(c.grid_y) << ") internal(" << c.grid_x << ',' << c.grid_y
      << ':' << static_cast<std::int32_t>(grid_no_of_float({c.grid_x, c.grid_y})) << ") offset";
  // The angle is turned from radians to degrees, so pi/2 prints as about 90.
  out.tuple(c.offset_x, c.offset_y) << " dir(" << c.angle * 57.29578f << ')';
  line = out.text();
}

void targeting_t::fill_int_grid_line(std::u16string& line) const
{
  const cursor_t& c = *cursor_view_;
  line_writer_t out;
  out << "grid(" << minus_two(c.cell_x) << ',' << minus_two(c.cell_y) << ") internal(" << c.cell_x << ',' << c.cell_y
      << ':' << static_cast<std::int32_t>(grid_no_at(c.cell_x, c.cell_y)) << ") offset";
  out.tuple(c.offset_cells_x, c.offset_cells_y);
  out << " dir(" << u16_to_utf8(direction_name(c.direction)) << ')';
  const turn_block_t& t = system.turns.block();
  out << " turn(" << t.e4 << ':' << t.npc_turn_count << ':' << t.turn_count;
  if (t.e7 != 0) out << '-' << t.e7;
  out << ')';
  line = out.text();
}

}  // namespace tobiro::battle
