// Drawing a sprite's current frame as screen quads.
#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "platform/d3dx9_math.h"
#include "script/sprite/sprite.h"
#include "script/sprite/sprite_data.h"
#include "shell/settings.h"

namespace {

// The field order and sizes must match kScreenFvf: transformed position, colour, one texture
// coordinate pair.
struct ScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
constexpr uint32_t kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

void SetBlendFactors(IDirect3DDevice9Ex* device, int32_t mode)
{
  uint32_t source = D3DBLEND_SRCALPHA, destination = D3DBLEND_INVSRCALPHA;
  if (mode == 2) {
    destination = D3DBLEND_ONE;
  } else if (mode == 3) {
    source = D3DBLEND_ZERO;
    destination = D3DBLEND_INVSRCCOLOR;
  } else if (mode == 4) {
    source = D3DBLEND_ZERO;
    destination = D3DBLEND_INVDESTCOLOR;
  }
  device->SetRenderState(D3DRS_SRCBLEND, source);
  device->SetRenderState(D3DRS_DESTBLEND, destination);
}

// Rotation of one cell about its centre, as yaw, pitch and roll.
D3DXMATRIX CellRotation(const float rotation[3], uint32_t flags, float cx, float cy)
{
  const bool mirror_x = (flags & ISprite::FLAG_MIRROR_X) != 0, mirror_y = (flags & ISprite::FLAG_MIRROR_Y) != 0;
  const float yaw = mirror_y ? -rotation[1] : rotation[1];
  const float pitch = mirror_x ? rotation[0] : -rotation[0];
  // One mirrored axis reverses the sense of the turn and two cancel out: a roll of 0.5 becomes
  // -0.5 with none or both, and 0.5 with one.
  const float roll = (mirror_x != mirror_y) ? rotation[2] : -rotation[2];
  D3DXMATRIX to_centre, rz, rx, ry, back;
  D3DXMatrixTranslation(&to_centre, -cx, -cy, 0);
  D3DXMatrixRotationZ(&rz, roll);
  D3DXMatrixRotationX(&rx, pitch);
  D3DXMatrixRotationY(&ry, yaw);
  D3DXMatrixTranslation(&back, cx, cy, 0);
  // D3DX transforms row vectors, so the leftmost matrix applies first.
  return to_centre * rz * rx * ry * back;
}

// A screen coordinate truncated to a whole number, saturated.
LONG Whole(float value)
{
  // Converting an out-of-range float to an integer is undefined, so the limits are tested first;
  // 2147483520 is the largest float below 2^31. The negated comparison also catches NaN, which
  // gives 0.
  if (!(value > -2147483520.0f)) return std::isnan(value) ? 0 : -2147483647 - 1;
  if (value >= 2147483520.0f) return 2147483647;
  return LONG(value);
}

}  // namespace

void ISprite::Draw(bool set_blend)
{
  // Starts inverted so that the first cell sets all four sides; it stays so when no cell belongs
  // to the frame.
  bounds = RECT{0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
  IDirect3DDevice9Ex* device = d3d_device();
  if (!data || !device) return;
  const float z = (flags & FLAG_DEPTH_2D) ? depth : 0.0f;
  const bool mirror_x = (flags & FLAG_MIRROR_X) != 0, mirror_y = (flags & FLAG_MIRROR_Y) != 0;
  bool first_cell = true;
  float pivot_y = 0;
  for (const SpriteCell& cell : data->file.cells) {
    if (int32_t(cell.frame) != frame) continue;
    D3DTexture* texture = data->textures[size_t(cell.texture)];
    if (set_blend) SetBlendFactors(device, EffectiveBlend(cell.texture));

    const float width = float(cell.source[2] - cell.source[0]), height = float(cell.source[3] - cell.source[1]);
    float source[4] = {float(cell.source[0]), float(cell.source[1]), float(cell.source[2]), float(cell.source[3])};
    float ox = float(cell.offset_x), oy = float(cell.offset_y);
    // Mirroring reflects the cell about the sprite's origin: width 32 at offset -10 covers -10 to
    // 22, and mirrored it starts at -32 + 10 = -22 and covers -22 to 10.
    if (mirror_x) {
      std::swap(source[0], source[2]);
      ox = -width - ox;
    }
    if (mirror_y) {
      std::swap(source[1], source[3]);
      oy = -height - oy;
    }
    float screen[4] = {ox * scale_x, oy * scale_y, (width + ox) * scale_x, (height + oy) * scale_y};
    if (flags & FLAG_SUBPIXEL) {
      screen[0] += x, screen[2] += x, screen[1] += y, screen[3] += y;
    } else {
      const float px = std::trunc(x), py = std::trunc(y);
      // Corner and position are truncated separately, so cells keep their spacing while the sprite
      // moves: 2.6 and 100.7 give 102, not 103.
      screen[0] = std::trunc(screen[0]) + px, screen[2] = std::trunc(screen[2]) + px;
      screen[1] = std::trunc(screen[1]) + py, screen[3] = std::trunc(screen[3]) + py;
    }

    if (filter != 0) {
      device->SetSamplerState(0, D3DSAMP_MINFILTER, DWORD(filter));
      device->SetSamplerState(0, D3DSAMP_MAGFILTER, DWORD(filter));
    }
    DWORD saved_mip = 0;
    device->GetSamplerState(0, D3DSAMP_MIPFILTER, &saved_mip);
    const DWORD mip =
        (settings::MipMap && filter > 1) ? ((flags & FLAG_MIP_POINT) ? D3DTEXF_POINT : D3DTEXF_LINEAR) : D3DTEXF_NONE;
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, mip);

    if (first_cell && rotation != 0) {
      // The first cell of the frame fixes the pivot height, so all its cells turn about one point.
      // NaN means that cell's middle; otherwise y 200 with pivot 40 at scale 1 gives 160, or 240
      // when mirrored.
      pivot_y = std::isnan(pivot) ? (screen[1] + screen[3]) / 2 : y + (mirror_y ? pivot : -pivot) * scale_y;
    }
    first_cell = false;
    const bool cell_rotated = cell.rotation[0] != 0 || cell.rotation[1] != 0 || cell.rotation[2] != 0;
    if (texture && (rotation != 0 || cell_rotated)) {
      const float tw = texture->width ? float(texture->width) : 1.0f;
      const float th = texture->height ? float(texture->height) : 1.0f;
      ScreenVertex quad[4] = {
          {screen[0], screen[1], z, 1, color, source[0] / tw, source[1] / th},
          {screen[2], screen[1], z, 1, color, source[2] / tw, source[1] / th},
          {screen[0], screen[3], z, 1, color, source[0] / tw, source[3] / th},
          {screen[2], screen[3], z, 1, color, source[2] / tw, source[3] / th},
      };
      D3DXMATRIX transform;
      D3DXMatrixIdentity(&transform);
      if (cell_rotated)
        transform = CellRotation(cell.rotation, flags, (screen[0] + screen[2]) / 2, (screen[1] + screen[3]) / 2);
      if (rotation != 0) {
        D3DXMATRIX to_pivot, turn, back;
        D3DXMatrixTranslation(&to_pivot, -x, -pivot_y, 0);
        D3DXMatrixRotationZ(&turn, rotation);
        D3DXMatrixTranslation(&back, x, pivot_y, 0);
        // The cell's own rotation comes first, then the whole sprite turns about its pivot.
        transform = transform * to_pivot * turn * back;
      }
      for (ScreenVertex& v : quad) {
        D3DXVECTOR3 point(v.x, v.y, 0), moved;
        D3DXVec3TransformCoord(&moved, &point, &transform);
        // Direct3D 9 puts pixel centres on whole coordinates, so half a pixel is taken off to line
        // texels up with pixels. Just x and y are taken back, so a tilted cell looks narrower but
        // gets no perspective.
        v.x = moved.x - 0.5f;
        v.y = moved.y - 0.5f;
      }
      D3DTexture::DrawQuad(texture, kScreenFvf, quad, sizeof(ScreenVertex));
    } else if (texture) {
      const float saved_depth = d3d_2d_depth;
      // The plain draw call takes no depth argument, so the depth goes through this global, which
      // is put back afterwards.
      d3d_2d_depth = z;
      texture->Draw(screen, source, color, 0.0f);
      d3d_2d_depth = saved_depth;
    }
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, saved_mip);

    // The bounds use the rectangle before any rotation. The inner min and max handle a negative
    // scale, which swaps the sides.
    bounds.left = std::min(bounds.left, Whole(std::min(screen[0], screen[2])));
    bounds.top = std::min(bounds.top, Whole(std::min(screen[1], screen[3])));
    bounds.right = std::max(bounds.right, Whole(std::max(screen[0], screen[2])));
    bounds.bottom = std::max(bounds.bottom, Whole(std::max(screen[1], screen[3])));
  }
  drawn = 1;
}
