// The floor's radar textures: the wall outlines drawn once per floor and the
// mask of what the party has discovered, kept up to date from the tile flags.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/texture_stages.h"
#include "dungeon/rogue_map.h"
#include "foundation/log.h"
#include "shell/main_window.h"

namespace ROGUE {
namespace {

// The outlines in the radar texture's own A4R4G4B4 pixels.
constexpr std::uint16_t outline_grey = 0xf666;
constexpr std::uint16_t outline_white = 0xffff;
constexpr D3DCOLOR known_floor = 0xff010101;
constexpr D3DCOLOR known_wall = 0xffffffff;
// The alpha of 0x9c draws the radar at 156/255, about 61 percent.
constexpr D3DCOLOR radar_tint = 0x9cffffff;

// Fills the part of the rectangle that lies on the texture.
void fill(D3DTexture* texture, LONG left, LONG top, LONG right, LONG bottom, D3DCOLOR color)
{
  RECT r{std::max<LONG>(left, 0), std::max<LONG>(top, 0), std::min<LONG>(right, LONG(texture->width)),
         std::min<LONG>(bottom, LONG(texture->height))};
  // A rectangle wholly off the texture ends up with its sides crossed after clipping and is
  // dropped here.
  if (r.left < r.right && r.top < r.bottom) texture->Fill(&r, color);
}

// Right and bottom are exclusive: cell 2 at 8 pixels per cell covers 16 to 23.
void fill_cell(D3DTexture* texture, int x, int y, int c, D3DCOLOR color)
{
  fill(texture, x * c, y * c, (x + 1) * c, (y + 1) * c, color);
}

HRESULT make_radar_texture(int w, int h, D3DTexture** out)
{
  const HRESULT hr =
      D3DTexture::CreateNew(uint32_t(w), uint32_t(h), out, D3DUSAGE_RENDERTARGET, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT);
  if (SUCCEEDED(hr)) (*out)->Fill(nullptr, 0);
  return hr;
}

void set_stage_texture(IDirect3DDevice9Ex* dev, D3DTexture* texture)
{
  const HRESULT hr = dev->SetTexture(1, texture ? texture->texture : nullptr);
  if (FAILED(hr)) log_hresult("D3D_SetTexture", hr);
}

}  // namespace

// The callback holds a bare pointer to this map, so it has to go before the map does.
CRogueMap::~CRogueMap()
{
  if (device_callback_added_) D3DApplication::RemoveDeviceCallback(&CRogueMap::on_device, this);
  release_radar();
}

// Clearing the pointers allows repeated calls and is what draw_radar and redraw_radar test for.
void CRogueMap::release_radar()
{
  if (radar_texture) radar_texture->Release();
  if (open_map_texture) open_map_texture->Release();
  radar_texture = nullptr;
  open_map_texture = nullptr;
}

// Drops the textures before a device reset and rebuilds them from the remembered cell size and
// mask choice on the other successful phases. The tile flags hold the discovery state, so the mask
// can be redrawn from them at any time.
void CRogueMap::on_device(int phase, int ok, void* arg)
{
  auto* map = static_cast<CRogueMap*>(arg);
  if (phase == kBeforeReset) {
    map->release_radar();
  } else if (ok && map->radar_cell_size > 0) {
    map->create_radar(map->radar_cell_size, map->radar_keep_open_map);
    map->redraw_radar();
  }
}

// Replaces any earlier textures. The settings are stored before the first possible failure, and
// the callback is added before the textures are made, so if making them fails, a later device
// callback tries again with the same settings. Without a device nothing is registered and the
// caller gets E_FAIL.
long CRogueMap::create_radar(int cell_size, bool keep_open_map)
{
  release_radar();
  radar_cell_size = cell_size <= 0 ? 8 : cell_size;
  radar_keep_open_map = keep_open_map;
  if (!d3d_device()) return E_FAIL;
  if (!device_callback_added_) {
    D3DApplication::AddDeviceCallback(&CRogueMap::on_device, this);
    device_callback_added_ = true;
  }
  const int c = radar_cell_size;
  HRESULT hr = make_radar_texture(W * c, H * c, &radar_texture);
  if (FAILED(hr)) return hr;
  if (keep_open_map) {
    hr = make_radar_texture(W * c, H * c, &open_map_texture);
    // Without its mask the radar would show the whole floor's outlines, so neither texture is
    // kept.
    if (FAILED(hr)) {
      release_radar();
      return hr;
    }
  }
  draw_outlines();
  radar_texture->SetName(u"RadarMap");
  radar_texture->Backup();
  if (open_map_texture) {
    open_map_texture->SetName(u"OpenMap");
    open_map_texture->Backup();
  }
  return S_OK;
}

// Every wall side and corner that faces a non-wall tile on the grid gets a
// grey strip along it under a narrower white one. The strips are drawn in
// memory and sent to the texture at once: a fill of the texture for each of
// thousands of strips made a floor's radar slow to build.
void CRogueMap::draw_outlines()
{
  const int c = radar_cell_size;
  const LONG width = LONG(radar_texture->width), height = LONG(radar_texture->height);
  std::vector<std::uint16_t> pixels(std::size_t(width) * std::size_t(height), 0);
  const auto paint = [&](LONG left, LONG top, LONG right, LONG bottom, std::uint16_t color) {
    for (LONG y = std::max<LONG>(top, 0); y < std::min(bottom, height); ++y)
      std::fill(pixels.begin() + y * width + std::max<LONG>(left, 0),
                pixels.begin() + y * width + std::min(right, width), color);
  };
  // Positions off the grid count as not open, which leaves the outer rim of the map without an
  // outline.
  const auto open_at = [&](int x, int y) { return on_tiles(x, y) && tile(x, y).kind != kind_solid; };
  // All the grey goes down before any white, so that no grey covers white where strips cross. Both
  // start at the open side and run into the wall: with 8-pixel cells and an open tile west of cell
  // 2, grey fills columns 16 to 18 and white 16 and 17, leaving one grey column.
  for (const auto& [strip, color] : {std::pair{3, outline_grey}, std::pair{2, outline_white}}) {
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        if (tile(x, y).kind != kind_solid) continue;
        const LONG l = x * c, t = y * c, r = l + c, b = t + c;
        if (open_at(x - 1, y)) paint(l, t, l + strip, b, color);
        if (open_at(x + 1, y)) paint(r - strip, t, r, b, color);
        if (open_at(x, y - 1)) paint(l, t, r, t + strip, color);
        if (open_at(x, y + 1)) paint(l, b - strip, r, b, color);
        // The corner squares matter where only the diagonal tile is open; beside an open side they
        // repaint pixels of the same colour.
        if (open_at(x - 1, y - 1)) paint(l, t, l + strip, t + strip, color);
        if (open_at(x + 1, y - 1)) paint(r - strip, t, r, t + strip, color);
        if (open_at(x - 1, y + 1)) paint(l, b - strip, l + strip, b, color);
        if (open_at(x + 1, y + 1)) paint(r - strip, b - strip, r, b, color);
      }
    }
  }
  auto* texture = static_cast<IDirect3DTexture9*>(radar_texture->texture);
  D3DLOCKED_RECT locked{};
  const HRESULT hr = texture->LockRect(0, &locked, nullptr, 0);
  if (FAILED(hr)) {
    log_hresult("RadarMap LockRect", hr);
    return;
  }
  // Copied row by row because the locked pitch may be larger than a row of pixels.
  for (LONG y = 0; y < height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + std::size_t(y) * std::size_t(locked.Pitch),
                pixels.data() + y * width, std::size_t(width) * sizeof(std::uint16_t));
  texture->UnlockRect(0);
}

// Whitens, within the inclusive rectangle, the tiles a unit stood on and the
// walls next to any known tile.
void CRogueMap::whiten_known_edges(int x0, int y0, int x1, int y1)
{
  // Both callers make sure that open_map_texture exists before they come here. Tiles off the grid
  // are never known.
  const auto known = [&](int x, int y) { return on_tiles(x, y) && (tile(x, y).flags & flags_known) != 0; };
  // Clamping lets callers pass a rectangle that reaches past the map, as mark_rect_seen does with
  // its margin.
  for (int y = std::max(y0, 0); y <= std::min(y1, H - 1); ++y) {
    for (int x = std::max(x0, 0); x <= std::min(x1, W - 1); ++x) {
      const RogueTip& t = tile(x, y);
      // A tile stood on turns white whatever its kind; other tiles must be solid and have a known
      // tile among their eight neighbours.
      bool white = (t.flags & flag_stood) != 0;
      if (!white && t.kind == kind_solid) {
        for (int dy = -1; dy <= 1 && !white; ++dy)
          for (int dx = -1; dx <= 1 && !white; ++dx) white = (dx || dy) && known(x + dx, y + dy);
      }
      if (white) fill_cell(open_map_texture, x, y, radar_cell_size, known_wall);
    }
  }
}

long CRogueMap::redraw_radar()
{
  // Having no mask is not an error: 0 equals S_OK.
  if (!open_map_texture) return 0;
  open_map_texture->Fill(nullptr, 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (tile(x, y).flags & (flag_seen | flag_revealed))
        fill_cell(open_map_texture, x, y, radar_cell_size, known_floor);
  // Must follow the floor fills, which would otherwise paint over the white cells.
  whiten_known_edges(0, 0, W - 1, H - 1);
  return S_OK;
}

// Takes inclusive tile corners, which may lie off the map, and returns whether at least one tile
// had not been seen before.
bool CRogueMap::mark_rect_seen(int x0, int y0, int x1, int y1)
{
  bool changed = false;
  for (int y = std::max(y0, 0); y <= std::min(y1, H - 1); ++y) {
    for (int x = std::max(x0, 0); x <= std::min(x1, W - 1); ++x) {
      RogueTip& t = tile(x, y);
      changed |= (t.flags & flag_seen) == 0;
      t.flags = t.flags | flag_seen;
    }
  }
  if (open_map_texture) {
    const int c = radar_cell_size;
    // The fill also blackens cells that were white, so the edges are worked out again. The margin
    // of one tile takes in walls just outside that may now touch a known tile: for tiles 4 to 6
    // the fill covers 4 to 6 and the whitening 3 to 7.
    fill(open_map_texture, x0 * c, y0 * c, (x1 + 1) * c, (y1 + 1) * c, known_floor);
    whiten_known_edges(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
  }
  return changed;
}

// Finds the inclusive bounds of a room's tiles by scanning the whole grid: tiles (3, 5) and (7, 4)
// give x 3 to 7 and y 4 to 5. When no tile has that room number it returns false and leaves the
// four outputs untouched.
bool CRogueMap::room_tile_bounds(int room, int& x0, int& y0, int& x1, int& y1) const
{
  bool found = false;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (tile(x, y).room != room) continue;
      if (!found) {
        x0 = x1 = x;
        y0 = y1 = y;
        found = true;
      }
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  return found;
}

void CRogueMap::draw_radar(float scale, int mode)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!radar_texture || !dev) return;
  radar_draw_mode = static_cast<std::uint8_t>(mode);
  const main_window::game_area_t& area = main_window::game_area;
  // Dividing by the cell size makes the drawn size independent of the texture's resolution: at
  // scale 4 and area scale 1, an 8-pixel cell is scaled by 0.5 and covers 4 pixels.
  radar_scale = scale * float(area.scale) / float(radar_cell_size);
  radar_drawn_width = float(radar_texture->width) * radar_scale;
  radar_drawn_height = float(radar_texture->height) * radar_scale;
  // The free space is divided by mode + 1, so mode 0 puts the radar in the bottom right corner and
  // mode 1 centres it. With 1280 pixels of width and a 400-pixel radar, left is 880 or 440. A mode
  // of -1 would divide by zero.
  const float left =
      float(area.rect.left) + (float(area.rect.right - area.rect.left) - radar_drawn_width) / float(mode + 1);
  const float top =
      float(area.rect.top) + (float(area.rect.bottom - area.rect.top) - radar_drawn_height) / float(mode + 1);
  const float dest[4] = {left, top, left + radar_drawn_width, top + radar_drawn_height};
  // The tint dims the outlines whatever the last draw left in the first stage.
  const modulate_stage_guard_t tinted(dev, 0, D3DTA_DIFFUSE);
  if (open_map_texture) {
    set_stage_texture(dev, open_map_texture);
    SetModulateStage(dev, 1, D3DTA_CURRENT);
    // Both textures are made with the same size, so the mask can share the first stage's
    // coordinates and line up cell for cell.
    dev->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
  }
  radar_texture->Draw(dest, nullptr, radar_tint, 0.0f);
  if (open_map_texture) {
    // Puts the second stage back to disabled with its default coordinate index, so that later
    // draws are not masked. Unbinding the mask also drops the device's reference to it and frees
    // it to be a fill target again.
    dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    dev->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    set_stage_texture(dev, nullptr);
  }
}

}  // namespace ROGUE
