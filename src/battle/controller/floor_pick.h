// The floor cell under a screen point: the line of sight through the point
// meets the floor plane y = 0, and the meeting point is read in grid
// coordinates and against the player unit's area.
#pragma once

#include "dungeon/grid.h"
#include "platform/d3d9_types.h"
#include "platform/d3dx9_math.h"

namespace tobiro::battle {

struct cursor_t;

// The virtual screen the pointer is measured in.
inline constexpr float virtual_screen_width = 1280.0f;
inline constexpr float virtual_screen_height = 720.0f;

// Asks the next pick to make the shared floor plane again.
void request_floor_plane_rebuild();

// Fills the cursor for the pointer at (x, y) in virtual screen pixels,
// seen through the viewport and the combined view-projection transform;
// `player_area` is null without a player unit. The previous screen
// position is left alone.
void pick_cursor(cursor_t& cursor, float x, float y, bool inside, const D3DVIEWPORT9& viewport,
                 const D3DXMATRIX& view_projection, const h_rect_t<int>* player_area);

}  // namespace tobiro::battle
