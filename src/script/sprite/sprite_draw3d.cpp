// Drawing a sprite's current frame placed in the 3D scene: each cell is an
// upright quad facing the camera at the sprite's anchor, sized by texels per
// scene unit, either built on the screen around the projected anchor or
// placed corner by corner in the scene; lit sprites take their tint from the
// scene's lights.
#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "platform/d3dx9_math.h"
#include "script/sprite/sprite.h"
#include "script/sprite/sprite_data.h"
#include "script/sprite/sprite_scene_geometry.h"
#include "shell/settings.h"

namespace {

struct SceneVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
constexpr uint32_t kSceneFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr float kCellSpacing = 1.75f;
constexpr float kLeanPerUnit = 0.15f;

// Where a cell of the frame stands in the scene: each further cell of a frame
// sits a little further along z, and the whole sprite is pulled towards the
// eye.
D3DXVECTOR3 SceneAnchor(const ISprite& sprite, int32_t index)
{
  // With layer_spacing 1 the cell at index 2 loses 3.5 from its z, while a layer_spacing of 0 puts
  // all cells of the frame at the same place.
  const D3DXVECTOR3 anchor(sprite.x + sprite.offset_x, sprite.y + sprite.offset_y,
                           sprite.depth + sprite.offset_z - kCellSpacing * sprite.layer_spacing * float(index));
  return anchor - g_d3d_app->forward * sprite.camera_pull;
}

}  // namespace

// Projects the anchor once and sizes the whole rectangle by the anchor's w, so the quad has a
// single depth and rhw. out is written only when the result is true. Draw3D also relies on the
// result as its visibility test before it places corners one by one.
bool ISprite::PlaceCell(const SpriteCell& cell, int32_t index, PlacedCell& out) const
{
  if (!g_d3d_app) return false;
  const D3DApplication& app = *g_d3d_app;
  const D3DXVECTOR3 anchor = SceneAnchor(*this, index);
  const D3DXMATRIX& m = app.screen_transform;
  const float w = anchor.x * m._14 + anchor.y * m._24 + anchor.z * m._34 + m._44;
  // The negated test refuses a NaN w as well; past this line the divisions have a positive
  // divisor.
  if (!(w > 0)) return false;
  const float sx = (anchor.x * m._11 + anchor.y * m._21 + anchor.z * m._31 + m._41) / w;
  const float sy = (anchor.x * m._12 + anchor.y * m._22 + anchor.z * m._32 + m._42) / w;
  const float sz = (anchor.x * m._13 + anchor.y * m._23 + anchor.z * m._33 + m._43) / w;
  if ((sz < app.viewport.MinZ || sz > app.viewport.MaxZ) && !(flags & FLAG_ANY_DEPTH)) return false;

  const float width = float(cell.source[2] - cell.source[0]), height = float(cell.source[3] - cell.source[1]);
  float ox = float(cell.offset_x), oy = float(cell.offset_y);
  // Mirroring reflects the span around the anchor: offset -10 with width 30 covers -10 to 20 and
  // becomes -20 to 10. The picture inside the quad is flipped separately, by the swapped texture
  // edges in Draw3D.
  if (flags & FLAG_MIRROR_X) ox = -width - ox;
  if (flags & FLAG_MIRROR_Y) oy = -height - oy;
  // kx and ky are screen units per texel; dividing by w draws a sprite at twice the w half as
  // large.
  const float kx = scale_x * cell.scale[0] * app.screen_scale / (texels_per_unit * w);
  const float ky = scale_y * cell.scale[1] * app.screen_scale / (texels_per_unit * w);
  out.rect[0] = sx + ox * kx;
  out.rect[1] = sy + oy * ky;
  out.rect[2] = sx + (ox + width) * kx;
  out.rect[3] = sy + (oy + height) * ky;
  out.depth = sz;
  out.rhw = 1.0f / w;
  out.anchor_x = sx;
  out.anchor_y = sy;
  return true;
}

// Pass 5 goes by the blend stored in the file and takes a cell whose value is below 5, whatever
// EffectiveBlend says. Another pass takes the cells whose effective blend equals its number, so
// one cell can be drawn in two passes.
bool ISprite::DrawsInPass(const SpriteCell& cell, int32_t pass) const
{
  if (pass == 5) return data->file.textures[size_t(cell.texture)].blend < 5;
  return EffectiveBlend(cell.texture) == pass;
}

namespace {

// The tint of a lit sprite: its colour scaled by the light factor and by how
// much of the scene's light reaches its anchor. The quads are drawn already
// transformed, so the device's own lighting never sees them.
D3DCOLOR LitTint(IDirect3DDevice9Ex& device, D3DCOLOR color, float light_factor, const D3DXVECTOR3& at,
                 const D3DXVECTOR3& eye)
{
  D3DLIGHT9 enabled[kMaxSpriteLights];
  size_t count = 0;
  for (uint32_t i = 0; i < kMaxSpriteLights; ++i) {
    BOOL on = FALSE;
    // count moves on only for a light that is on and was read, so a failed read leaves its slot to
    // be overwritten and the array stays packed.
    if (SUCCEEDED(device.GetLightEnable(i, &on)) && on && SUCCEEDED(device.GetLight(i, &enabled[count]))) ++count;
  }
  GatheredLight gathered[kMaxSpriteLights];
  const size_t kept = GatherSpriteLights(enabled, count, at, eye, gathered);
  DWORD ambient = 0;
  device.GetRenderState(D3DRS_AMBIENT, &ambient);
  const float ambient_lightness = ColourLightness(
      float((ambient >> 16) & 0xFF) / 255.0f, float((ambient >> 8) & 0xFF) / 255.0f, float(ambient & 0xFF) / 255.0f);
  const float scale = light_factor * SpriteLightBrightness(gathered, kept, at, eye, ambient_lightness);
  // Alpha is kept unscaled. The clamp below stops a bright channel from spilling into its
  // neighbour: 200 at scale 1.5 gives 300 and is stored as 255.
  D3DCOLOR tint = color & 0xFF000000u;
  for (int shift : {0, 8, 16})
    tint |= uint32_t(std::clamp(float((color >> shift) & 0xFF) * scale, 0.0f, 255.0f)) << shift;
  return tint;
}

// The cell's quad placed corner by corner in the scene, each corner projected
// on its own; false when a corner is behind the camera.
bool PlaceCorners(const ISprite& sprite, const SpriteCell& cell, int32_t index, ProjectedCorner out[4])
{
  const D3DApplication& app = *g_d3d_app;
  const float width = float(cell.source[2] - cell.source[0]), height = float(cell.source[3] - cell.source[1]);
  float ox = float(cell.offset_x), oy = float(cell.offset_y);
  if (sprite.flags & ISprite::FLAG_MIRROR_X) ox = -width - ox;
  if (sprite.flags & ISprite::FLAG_MIRROR_Y) oy = -height - oy;
  // Texels relative to the anchor, in the order top left, top right, bottom left, bottom right;
  // the texture coordinates in Draw3D follow the same order.
  float corners[4][2] = {{ox, oy}, {ox + width, oy}, {ox, oy + height}, {ox + width, oy + height}};
  if (sprite.rotation != 0) {
    // A NaN pivot means the middle of the cell's height. The turn is always about the anchor's x,
    // not the cell's centre.
    const float pivot_y = std::isnan(sprite.pivot)
                              ? oy + height / 2
                              : ((sprite.flags & ISprite::FLAG_MIRROR_Y) ? sprite.pivot : -sprite.pivot);
    const float c = std::cos(sprite.rotation), s = std::sin(sprite.rotation);
    for (float* corner : corners) {
      const float dx = corner[0], dy = corner[1] - pivot_y;
      corner[0] = dx * c - dy * s;
      corner[1] = pivot_y + dx * s + dy * c;
    }
  }
  SceneQuadFrame frame;
  frame.anchor = SceneAnchor(sprite, index);
  // With row vectors, the first two columns of the view matrix are the camera's right and up axes
  // in the scene, which keeps the quad facing the camera.
  frame.right = D3DXVECTOR3(app.view._11, app.view._21, app.view._31);
  frame.up = D3DXVECTOR3(app.view._12, app.view._22, app.view._32);
  // Scene units per texel: at scale 1 and 32 texels per unit, a 64 texel wide cell spans 2 units.
  frame.units_x = sprite.scale_x * cell.scale[0] / sprite.texels_per_unit;
  frame.units_y = sprite.scale_y * cell.scale[1] / sprite.texels_per_unit;
  frame.lean = kLeanPerUnit * sprite.layer_spacing;
  return ProjectSceneCorners(app.screen_transform, frame, corners, out);
}

}  // namespace

void ISprite::Draw3D(int32_t pass)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!data || !device || !g_d3d_app) return;
  DWORD saved_mip = 0, saved_cull = 0, min_filter = 0;
  // The mip filter and cull mode are put back after the loop, so cells are skipped with continue;
  // a return from inside the loop would leave the changed states on the device.
  device->GetSamplerState(0, D3DSAMP_MIPFILTER, &saved_mip);
  device->GetSamplerState(0, D3DSAMP_MINFILTER, &min_filter);
  device->GetRenderState(D3DRS_CULLMODE, &saved_cull);
  // Mip levels are used only when the setting is on and the current minification filter is at
  // least linear; with point sampling they stay off.
  device->SetSamplerState(0, D3DSAMP_MIPFILTER,
                          settings::MipMap && min_filter >= D3DTEXF_LINEAR
                              ? ((flags & FLAG_MIP_POINT) ? D3DTEXF_POINT : D3DTEXF_LINEAR)
                              : D3DTEXF_NONE);
  // A negative scale reverses the quad's winding, and culling would then drop it.
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

  const bool corner_projected = (flags & (FLAG_CORNERS | FLAG_SUBPIXEL)) != 0;
  int32_t index = 0;
  for (const SpriteCell& cell : data->file.cells) {
    if (int32_t(cell.frame) != frame) continue;
    // Counted for each cell of the frame before the pass test, so a cell keeps the same z step in
    // whichever pass it is drawn.
    const int32_t this_index = index++;
    PlacedCell placed;
    if (!DrawsInPass(cell, pass) || !PlaceCell(cell, this_index, placed)) continue;
    ProjectedCorner corners[4];
    if (corner_projected) {
      if (!PlaceCorners(*this, cell, this_index, corners)) continue;
    } else {
      const float* r = placed.rect;
      const float left_right_top_bottom[4][2] = {{r[0], r[1]}, {r[2], r[1]}, {r[0], r[3]}, {r[2], r[3]}};
      for (int i = 0; i < 4; ++i)
        corners[i] = {left_right_top_bottom[i][0], left_right_top_bottom[i][1], placed.depth, placed.rhw};
      if (rotation != 0) {
        // The pivot is in texels and is converted with the drawn height: 64 texels drawn 128 high
        // put a pivot of 10 at 20 above the anchor. The minimum of 1 avoids dividing by zero for
        // an empty cell.
        const float texel_height = float(std::max(1, cell.source[3] - cell.source[1]));
        const float pivot_y =
            std::isnan(pivot) ? (r[1] + r[3]) / 2 : placed.anchor_y - pivot * (r[3] - r[1]) / texel_height;
        const float c = std::cos(rotation), s = std::sin(rotation);
        for (ProjectedCorner& v : corners) {
          const float dx = v.x - placed.anchor_x, dy = v.y - pivot_y;
          v.x = placed.anchor_x + dx * c - dy * s;
          v.y = pivot_y + dx * s + dy * c;
        }
      }
    }
    D3DTexture* texture = data->textures[size_t(cell.texture)];
    // Without a texture or a known size the divisor is 1, which avoids both a null access and a
    // division by zero.
    const float tw = texture && texture->width ? float(texture->width) : 1.0f;
    const float th = texture && texture->height ? float(texture->height) : 1.0f;
    float source[4] = {float(cell.source[0]), float(cell.source[1]), float(cell.source[2]), float(cell.source[3])};
    if (flags & FLAG_MIRROR_X) std::swap(source[0], source[2]);
    if (flags & FLAG_MIRROR_Y) std::swap(source[1], source[3]);
    // Computed per cell because the anchor, and with it the light reaching it, shifts with the
    // index.
    const D3DCOLOR tint = (flags & FLAG_LIT)
                              ? LitTint(*device, color, light_factor, SceneAnchor(*this, this_index), g_d3d_app->eye)
                              : color;
    const float uv[4][2] = {
        {source[0], source[1]}, {source[2], source[1]}, {source[0], source[3]}, {source[2], source[3]}};
    SceneVertex quad[4];
    for (int i = 0; i < 4; ++i)
      quad[i] = {corners[i].x, corners[i].y, corners[i].z, corners[i].rhw, tint, uv[i][0] / tw, uv[i][1] / th};
    D3DTexture::DrawQuad(texture, kSceneFvf, quad, sizeof(SceneVertex));
  }
  device->SetSamplerState(0, D3DSAMP_MIPFILTER, saved_mip);
  device->SetRenderState(D3DRS_CULLMODE, saved_cull);
}

// Appends to quads without clearing it and returns the greatest depth among the cells added, or 0
// when there are none. The rectangles are those of PlaceCell, before rotation or corner
// projection.
float ISprite::CollectScreenQuads(int32_t pass, std::vector<ScreenQuad>& quads) const
{
  float deepest = 0;
  if (!data) return deepest;
  int32_t index = 0;
  for (const SpriteCell& cell : data->file.cells) {
    if (int32_t(cell.frame) != frame) continue;
    const int32_t this_index = index++;
    PlacedCell placed;
    // Compares the effective blend directly, so pass 5 has no special meaning here as it has in
    // DrawsInPass.
    if (EffectiveBlend(cell.texture) != pass || !PlaceCell(cell, this_index, placed)) continue;
    quads.push_back({placed.rect[0], placed.rect[1], placed.rect[2], placed.rect[3]});
    deepest = std::max(deepest, placed.depth);
  }
  return deepest;
}
