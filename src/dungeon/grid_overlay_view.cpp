// What the overlays share: their colours by pass and where their points
// land on screen.
#include "backends/render_view_state.h"
#include "dungeon/grid_overlays.h"
#include "shell/main_window.h"

namespace tobiro::stratum {
namespace {

std::uint32_t scaled_alpha(std::uint32_t colour, std::uint32_t factor)
{
  return (colour & 0x00ffffffu) | ((colour >> 24) * factor / 255u) << 24;
}

}  // namespace

std::uint32_t near_colour(std::uint32_t colour) { return scaled_alpha(colour, 191); }
std::uint32_t faint_colour(std::uint32_t colour) { return scaled_alpha(colour, 64); }

void project_to_screen(const overlay_points& points, std::vector<D3DXVECTOR3>& out)
{
  // The combined view and projection stand as the world transform.
  for (std::size_t i = 0; i < points.size(); ++i)
    D3DXVec3Project(&out[i], &points[i], &render::view_state.viewport, nullptr, nullptr,
                    &render::view_state.view_projection);
}

bool on_game_screen(const D3DXVECTOR3& p)
{
  const RECT& r = main_window::game_area.rect;
  return float(r.left) <= p.x && p.x < float(r.right) && float(r.top) <= p.y && p.y < float(r.bottom);
}

}  // namespace tobiro::stratum
