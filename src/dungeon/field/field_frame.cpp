/*
 * Draws one frame of the field in stages: prepare_field_targets makes or drops textures and
 * effects to suit the settings and feature bits, then render_field_scene draws the mirror image,
 * the under-water view, the background with the main passes, and last the glare. The stages share
 * field_state(), where an empty texture slot means that its stage is left out, and field_material,
 * which lends the results to the materials. A resource that cannot be made has its feature bit
 * cleared, and nothing here sets it again. pass_mask must be set before each run of
 * render_field_passes.
 */
#include "dungeon/field/field_frame.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>

#include "backends/d3d_app.h"
#include "backends/d3d_effect.h"
#include "backends/d3d_texture.h"
#include "backends/field_setting.h"
#include "backends/geometry_helpers.h"
#include "backends/material_draw.h"
#include "backends/material_effect.h"
#include "backends/shadow_map.h"
#include "backends/texture_stages.h"
#include "dungeon/field/field_map.h"
#include "dungeon/field/field_state.h"
#include "dungeon/field/field_material_hook.h"
#include "dungeon/field/field_passes.h"
#include "foundation/resource_paths.h"
#include "shell/settings.h"
#include "shell/shell_utilities.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kPathField = 21, kPathShader = 12;

// The settings of the last frame that had some.
std::optional<SFieldSetting>& last_settings()
{
  // Holds a copy, because the caller's settings need not outlive the call; it is empty until a
  // frame brings some.
  static std::optional<SFieldSetting> kept;
  return kept;
}

// Clamps to the range 0 to 1 and rounds to the nearest step: 0.25 gives 63.75 + 0.5, cut to 64.
uint32_t byte_of(float x) { return x >= 1.0f ? 255u : x <= 0.0f ? 0u : uint32_t(x * 255.0f + 0.5f); }

uint32_t grey(float x)
{
  const uint32_t c = byte_of(x);
  return 0xFF000000u | c << 16 | c << 8 | c;
}

uint32_t back_buffer_width() { return g_d3d_app ? g_d3d_app->present.BackBufferWidth : 0; }
uint32_t back_buffer_height() { return g_d3d_app ? g_d3d_app->present.BackBufferHeight : 0; }

// Clears the caller's pointer too, so a second drop does nothing and the ensure functions see an
// empty slot.
void drop(D3DTexture*& texture)
{
  if (texture) texture->Release();
  texture = nullptr;
}

// A square render target of the wanted side, made again when the side
// changed; false when it cannot be made.
bool ensure_target(D3DTexture*& texture, uint32_t width, uint32_t height, const char16_t* name)
{
  // Width and height are compared separately, since the scene copy has the back buffer's shape
  // while the other targets are square.
  if (texture && texture->width == width && texture->height == height) return true;
  drop(texture);
  const D3DFORMAT format = g_d3d_app ? g_d3d_app->present.BackBufferFormat : D3DFMT_A8R8G8B8;
  if (FAILED(D3DTexture::CreateNew(width, height, &texture, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT))) {
    texture = nullptr;
    return false;
  }
  texture->D3DResource::SetName(name);
  return true;
}

// The name counts only while the slot is empty; showing another image needs the old one dropped
// first.
bool ensure_image(D3DTexture*& texture, const std::u16string& name)
{
  if (texture) return true;
  const char16_t* path = make_resource_path(resource_path_kinds, kPathField, name.c_str());
  if (!path || FAILED(D3DTexture::GetByPath(&texture, path, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED))) {
    texture = nullptr;
    return false;
  }
  return true;
}

// Gives null for a missing path as well as for a failed load; the callers answer both by clearing
// a feature bit.
D3DEffect* load_effect(const char16_t* name)
{
  const char16_t* path = make_resource_path(resource_path_kinds, kPathShader, name);
  D3DEffect* effect = nullptr;
  if (!path || FAILED(D3DEffect::Create(&effect, path))) return nullptr;
  return effect;
}

// The box around every vertex of the shadow receivers of the opaque passes.
ShadowSceneBox receiver_bounds()
{
  // Starts inside out so that the first corner replaces both ends. With no receiver at all the box
  // stays inverted.
  ShadowSceneBox box{{FLT_MAX, FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX, -FLT_MAX}};
  for (CModel* model : CModel::all()) {
    if (!model->object) continue;
    model->SetMatrix(model->world);
    model->object->UpdateFrameMatrices(model->object->root, model->object->world);
    model->object->ForEachMeshContainer(
        model->object->root,
        [](D3DObject*, D3DObjectFrame* frame, D3DMesh* mesh, void* arg) -> int {
          auto* b = static_cast<ShadowSceneBox*>(arg);
          if (!mesh->material_records) return 1;
          D3DMesh::SetWorldTransform(frame, mesh);
          for (uint32_t i = 0; i < mesh->NumMaterials; ++i) {
            const D3DMeshMaterialRecord& r = mesh->material_records[i];
            const bool opaque = (r.render_pass >= 1 && r.render_pass <= 4) || r.render_pass == 7;
            if (!opaque || !(r.mask & material_shadow_receiver) || r.vertices.empty()) continue;
            D3DXVECTOR3 lo, hi;
            if (FAILED(IndexedBoundingBox(mesh->mesh(), r.vertices, &lo, &hi))) continue;
            // All eight corners are transformed, because a turned frame can make any of them the
            // extreme in world space. The bits of k choose the x, y and z ends: k = 5 takes hi.x,
            // lo.y and hi.z.
            for (int k = 0; k < 8; ++k) {
              const D3DXVECTOR3 corner((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
              D3DXVECTOR3 p;
              D3DXVec3TransformCoord(&p, &corner, &g_d3d_app->world);
              b->min = D3DXVECTOR3(std::min(b->min.x, p.x), std::min(b->min.y, p.y), std::min(b->min.z, p.z));
              b->max = D3DXVECTOR3(std::max(b->max.x, p.x), std::max(b->max.y, p.y), std::max(b->max.z, p.z));
            }
          }
          return 1;
        },
        &box);
  }
  return box;
}

// Keeps a shadow record only while the strength is not 0 and both the user setting and the feature
// bit allow it. A changed side releases the record and builds a new one in the same call. The
// receivers' box is measured here only when the record is made, so models that arrive later do not
// widen it.
void prepare_shadow(field_state_t& s, const SFieldSetting& settings, uint32_t side, bool side_changed)
{
  const bool wanted =
      settings.shadowmap_values[0] != 0.0f && settings::ShadowEnable != 0 && (s.features & feature_shadow);
  if (!wanted || side_changed) release_field_shadow();
  if (wanted && !s.shadow) {
    auto record = std::make_unique<ShadowMapRecord>();
    record->effect = load_effect(u"ShadowMap");
    // The new record stands in the global shadow_map while CreateShadowMap runs. The old pointer
    // goes back before a failed record is destroyed, and the global takes the new one for good
    // only on success.
    ShadowMapRecord* saved = shadow_map;
    shadow_map = record.get();
    const bool made = record->effect && SUCCEEDED(CreateShadowMap(side, side));
    shadow_map = saved;
    if (!made) {
      s.features &= ~uint32_t(feature_shadow);
    } else {
      record->scene = receiver_bounds();
      s.shadow = std::move(record);
      shadow_map = s.shadow.get();
    }
  }
  if (s.shadow) {
    // Strength and bias are refreshed on each call, so changing them needs no rebuild, except that
    // a strength of 0 releases the record above.
    s.shadow->strength = settings.shadowmap_values[0];
    s.shadow->bias = settings.shadowmap_values[1];
  }
}

// The effect serves shadows as well as bump mapping, so it stays loaded while either is wanted.
void prepare_normal_map(field_state_t& s)
{
  const bool wanted = (settings::BumpEnable != 0 && (s.features & feature_bump)) || s.shadow;
  if (!wanted) {
    release_field_normal_map();
    return;
  }
  if (!s.normal_map) {
    auto record = std::make_unique<MaterialEffectRecord>();
    record->effect = load_effect(u"NormalMap");
    if (!record->effect) {
      s.features &= ~uint32_t(feature_bump);
      return;
    }
    s.normal_map = std::move(record);
    field_material.shader = s.normal_map.get();
  }
  // Set on each call and not just after loading, because the projection can change between frames.
  if (g_d3d_app && s.normal_map->effect->effect) s.normal_map->effect->effect->SetMatrix("mP", &g_d3d_app->projection);
}

// Sets the render target to the texture (or the surface) with a viewport.
void render_into(D3DTexture* texture, IDirect3DSurface9* surface, const RECT& rect)
{
  if (texture) {
    D3D_SetRenderTarget(texture);
  } else if (IDirect3DDevice9Ex* device = d3d_device()) {
    device->SetRenderTarget(0, surface);
  }
  // The viewport must follow the target, since Direct3D resets it to the whole surface whenever
  // render target 0 is set.
  D3DVIEWPORT9 vp{uint32_t(rect.left),
                  uint32_t(rect.top),
                  uint32_t(rect.right - rect.left),
                  uint32_t(rect.bottom - rect.top),
                  0.0f,
                  1.0f};
  D3D_SetViewport(&vp);
}

RECT whole(const D3DTexture* texture) { return {0, 0, LONG(texture->width), LONG(texture->height)}; }

void draw_texture(D3DTexture* texture, const float dest[4], const float* source, uint32_t colour)
{
  texture->Draw(dest, source, colour, 0.0f);
}

// The point where the line from p along the water normal meets the plane,
// reflected through it.
D3DXVECTOR3 mirrored(const D3DXVECTOR3& p, const field_state_t& s)
{
  // Dividing by the squared length lets the normal have any length, as long as the plane's w has
  // the same scale. With normal (0, 1, 0) and w = -2 the water lies at y = 2: a point at y = 5
  // gives t = 3, a foot at y = 2 and an image at y = -1. A zero normal gives the point back
  // unchanged.
  const D3DXVECTOR3& n = s.water_normal;
  const float nn = D3DXVec3Dot(&n, &n);
  if (nn <= 0.0f) return p;
  const float t = (D3DXVec3Dot(&n, &p) + s.water_plane.w) / nn;
  const D3DXVECTOR3 f = p - n * t;
  return f * 2.0f - p;
}

// The rotation that carries the world's up direction onto the water normal, with the angle in
// radians.
struct mirror_turn_t {
  D3DXVECTOR3 axis;
  float angle;
};

// The cross product of up and the normal gives the axis, and its length is the sine of the angle,
// so the normal must have unit length. For (0.6, 0.8, 0) the axis is (0, 0, -1) and the angle
// about 37 degrees.
mirror_turn_t mirror_turn(const D3DXVECTOR3& n)
{
  const D3DXVECTOR3 y(0.0f, 1.0f, 0.0f);
  D3DXVECTOR3 c;
  D3DXVec3Cross(&c, &y, &n);
  const float length = D3DXVec3Length(&c);
  // A normal parallel to up leaves no axis, so a fixed horizontal one stands in: the angle is 0
  // for water facing up and, after the last step, half a turn for water facing down.
  mirror_turn_t turn{D3DXVECTOR3(-1.0f, 0.0f, 0.0f), 0.0f};
  if (length >= 0.000001f) {
    turn.angle = std::asin(std::min(1.0f, length));
    turn.axis = c * (1.0f / length);
  }
  // An angle and its supplement have the same sine; a normal that points down needs the larger of
  // the two.
  if (n.y < 0.0f) turn.angle = kPi - turn.angle;
  return turn;
}

// Averages the four bytes one by one, alpha included, so that no channel carries into the next:
// 0x00 and 0xFF give 0x80.
uint32_t mean_colour(uint32_t a, uint32_t b)
{
  uint32_t out = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    const float x = (float((a >> shift) & 0xFF) / 255.0f + float((b >> shift) & 0xFF) / 255.0f) / 2.0f;
    out |= byte_of(x) << shift;
  }
  return out;
}

// Device states read at the start of the frame, needed again once the sky has changed them.
// light_colour stays white unless lighting and light 0 are both on.
struct frame_states_t {
  uint32_t lighting = 0, ambient = 0, fog = 0, fog_colour = 0, light_colour = 0xFFFFFFFFu;
};

// Draws the sky as one flat sheet, placed relative to the water point and tilted with the water.
// It must come first in the mirror image: it is drawn without depth test or depth writes, so
// whatever follows simply covers it.
void draw_sky(const SFieldSetting& settings, const field_state_t& s, const mirror_turn_t& turn,
              const frame_states_t& states, double time)
{
  IDirect3DDevice9Ex* device = d3d_device();
  D3DXMATRIX rotation, move, world;
  D3DXMatrixRotationAxis(&rotation, &turn.axis, turn.angle);
  D3DXMatrixTranslation(&move, s.water_point.x, s.water_point.y, s.water_point.z);
  D3DXMatrixMultiply(&world, &rotation, &move);
  D3D_SetTransform(D3DTS_WORLD, &world);
  for (auto [state, value] : {std::pair{D3DRS_CULLMODE, uint32_t(D3DCULL_NONE)},
                              {D3DRS_LIGHTING, 0u},
                              {D3DRS_FOGENABLE, 0u},
                              {D3DRS_ZENABLE, 0u},
                              {D3DRS_ZWRITEENABLE, 0u},
                              {D3DRS_AMBIENT, 0xFFFFFFFFu}})
    device->SetRenderState(state, value);
  const float w = settings.sky_geometry[0], h = settings.sky_geometry[1], d = settings.sky_geometry[2];
  const float r = settings.sky_geometry[3];
  // The two sky_values are texture shifts per unit of time: 0.02 after 10 units moves the image by
  // 0.2 of its width.
  const float a = float(settings.sky_values[0] * time), b = float(settings.sky_values[1] * time);
  const uint32_t colour = mean_colour(states.ambient, states.light_colour);
  struct sky_vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
  } strip[4] = {{-w, h, -d, colour, a, b},
                {w, h, -d, colour, a + r, b},
                {-w, h, d, colour, a, b + r},
                {w, h, d, colour, a + r, b + r}};
  device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  device->SetTexture(0, s.sky->texture);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(sky_vertex));
  // Device fog is off for the sky, so the same sheet is laid over it once more in the fog colour
  // at alpha 0x80, about half.
  if (states.fog) {
    for (sky_vertex& v : strip) v.colour = (states.fog_colour & 0xFFFFFFu) | 0x80000000u;
    device->SetTexture(0, nullptr);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(sky_vertex));
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  }
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  D3D_SetTransform(D3DTS_WORLD, &identity);
}

// Draws the field as seen by the camera mirrored in the water plane. The real camera and
// projection are copied first and put back at the end, along with clipping turned off, so that the
// later stages work from the true view.
void render_reflection(const SFieldSetting& settings, field_state_t& s, const frame_states_t& states,
                       uint32_t clear_colour, CFieldMap* map)
{
  IDirect3DDevice9Ex* device = d3d_device();
  render_into(s.reflection, nullptr, whole(s.reflection));
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, clear_colour, 1.0f, 0);
  const D3DXVECTOR3 eye = g_d3d_app->eye, at = g_d3d_app->look_at, up = g_d3d_app->up;
  const D3DXMATRIX projection = g_d3d_app->projection;
  const D3DXVECTOR3 mirrored_eye = mirrored(eye, s), mirrored_at = mirrored(at, s);
  const mirror_turn_t turn = mirror_turn(s.water_normal);
  D3DXMATRIX tilt;
  // Turning up by twice the tilt gives the exact opposite of the mirrored up vector, and the
  // negated _22 below makes up for it by flipping the picture vertically. On level water the angle
  // is 0 and the flip alone does the work. The flip also reverses the winding of triangles on the
  // screen.
  D3DXMatrixRotationAxis(&tilt, &turn.axis, 2.0f * turn.angle);
  const D3DXVECTOR3 y(0.0f, 1.0f, 0.0f);
  D3DXVECTOR3 mirrored_up;
  D3DXVec3TransformNormal(&mirrored_up, &y, &tilt);
  D3D_SetLookAt(&mirrored_eye, &mirrored_at, &mirrored_up);
  D3DXMATRIX flipped = projection;
  flipped._22 = -flipped._22;
  D3D_SetTransform(D3DTS_PROJECTION, &flipped);
  if (s.sky) {
    draw_sky(settings, s, turn, states, map && map->model ? map->model->time : field_clock);
  }
  // draw_sky leaves lighting and fog off and ambient at white, so the frame's own values must
  // return before the passes run.
  device->SetRenderState(D3DRS_LIGHTING, states.lighting);
  device->SetRenderState(D3DRS_AMBIENT, states.ambient);
  device->SetRenderState(D3DRS_FOGENABLE, states.fog);
  // What lies under the water must not show in its mirror image.
  device->SetClipPlane(0, &s.water_plane.x);
  device->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
  s.pass_mask = feature_reflection;
  render_field_passes(map);
  D3D_SetLookAt(&eye, &at, &up);
  D3D_SetTransform(D3DTS_PROJECTION, &projection);
  device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
}

// A pre-transformed quad over the rectangle with the given corners' texture
// coordinates (left, top, right, bottom).
void draw_panorama(D3DTexture* texture, const RECT& rect, uint32_t colour, float ul, float vt, float ur, float vb)
{
  struct quad_vertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
  };
  // Direct3D 9 puts pixel centres at whole coordinates; the half-pixel shift lines texels up with
  // pixels.
  const float l = float(rect.left) - 0.5f, t = float(rect.top) - 0.5f;
  const float r = float(rect.right) - 0.5f, b = float(rect.bottom) - 0.5f;
  const quad_vertex q[4] = {{l, t, 0.0f, 1.0f, colour, ul, vt},
                            {r, t, 0.0f, 1.0f, colour, ur, vt},
                            {l, b, 0.0f, 1.0f, colour, ul, vb},
                            {r, b, 0.0f, 1.0f, colour, ur, vb}};
  d3d_device()->SetTexture(0, texture->texture);
  D3DTexture::DrawQuad(texture, D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, q, sizeof(quad_vertex));
}

// Lays the background picture over the rectangle in the form the settings choose, behind
// everything because depth writes are off. Lighting, fog, depth and culling return to the values
// found on entry. Blending and alpha test stay off, and the samplers end on wrap, whatever they
// were before.
void draw_background(const SFieldSetting& settings, D3DTexture* image, const RECT& rect, uint32_t colour,
                     CFieldMap* map)
{
  IDirect3DDevice9Ex* device = d3d_device();
  const uint32_t lighting = [&] {
    uint32_t v = 0;
    device->GetRenderState(D3DRS_LIGHTING, &v);
    return v;
  }();
  uint32_t fog = 0, zenable = 0, zwrite = 0, cull = 0;
  device->GetRenderState(D3DRS_FOGENABLE, &fog);
  device->GetRenderState(D3DRS_ZENABLE, &zenable);
  device->GetRenderState(D3DRS_ZWRITEENABLE, &zwrite);
  device->GetRenderState(D3DRS_CULLMODE, &cull);
  // The reflection's passes may leave the mirrored (clockwise) culling on,
  // which would drop the background's screen quad.
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_FOGENABLE, FALSE);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  // The picture may fill only part of its texture, so the span is the filled share times the
  // setting: 640 of 1024 texels and a value of 2 give U = 1.25.
  const float u_part = image->width ? float(image->image_width) / float(image->width) : 1.0f;
  const float v_part = image->height ? float(image->image_height) / float(image->height) : 1.0f;
  const float U = u_part * settings.bg_image_values[0], V = v_part * settings.bg_image_values[1];
  const D3DXVECTOR3 d = g_d3d_app->look_at - g_d3d_app->eye;
  // Heading 0 looks along +z and grows towards +x.
  const float heading = std::atan2(d.x, d.z);
  const float fov = settings.perspective.fov;
  switch (settings.bg_form) {
    case bg_flat: {
      device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
      device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
      const float dest[4] = {float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)};
      const float source[4] = {0.0f, 0.0f, float(image->image_width) * settings.bg_image_values[0],
                               float(image->image_height) * settings.bg_image_values[1]};
      draw_texture(image, dest, source, colour);
      break;
    }
    case bg_pipe: {
      device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR);
      // A full turn spans U. The heading sets the left edge and the field of view the width:
      // looking along +x gives ul = U / 4, and 60 degrees of view show U / 6.
      const float ul = heading / (2.0f * kPi) * U;
      draw_panorama(image, rect, colour, ul, 0.0f, ul + fov / (2.0f * kPi) * U, 1.0f);
      break;
    }
    case bg_sphere: {
      device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR);
      device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR);
      const float centre_u = heading / (2.0f * kPi) * U, half_u = fov / (2.0f * kPi) * U;
      const float length = D3DXVec3Length(&d);
      // The pitch picks the middle row: straight up gives 0, level 0.5 V and straight down V. The
      // clamp keeps rounding from pushing asin out of its range.
      const float c = length > 0.0f
                          ? (std::asin(std::clamp(-d.y / length, -1.0f, 1.0f)) / (kPi / 2.0f) + 1.0f) / 2.0f * V
                          : 0.5f * V;
      const float hv = fov / (2.0f * kPi) * settings.perspective.aspect * V;
      draw_panorama(image, rect, colour, centre_u - half_u, c - hv, centre_u + half_u, c + hv);
      break;
    }
    default:
      device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR);
      device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR);
      // draw_ground_plane reads the fog state from the device to place its horizon and shade its
      // corners, so the fog must be back on before the call.
      device->SetRenderState(D3DRS_FOGENABLE, fog);
      device->SetTexture(0, image->texture);
      draw_ground_plane(rect, settings, colour, map);
      break;
  }
  device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  device->SetRenderState(D3DRS_LIGHTING, lighting);
  device->SetRenderState(D3DRS_FOGENABLE, fog);
  device->SetRenderState(D3DRS_ZENABLE, zenable);
  device->SetRenderState(D3DRS_ZWRITEENABLE, zwrite);
  device->SetRenderState(D3DRS_CULLMODE, cull);
}

// Copies the finished scene to the caller's target and adds the glare. The scene is first drawn
// small into s.glare, and stretching that small copy back is what blurs it. Source and destination
// use the same rectangle, because the scene copy was rendered at the caller's position.
void compose_glare(const SFieldSetting& settings, field_state_t& s, const RECT& rect, D3DTexture* caller_target,
                   IDirect3DSurface9* caller_surface)
{
  IDirect3DDevice9Ex* device = d3d_device();
  device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  for (D3DRENDERSTATETYPE off : {D3DRS_ALPHATESTENABLE, D3DRS_ALPHABLENDENABLE, D3DRS_FOGENABLE, D3DRS_LIGHTING,
                                 D3DRS_SPECULARENABLE, D3DRS_ZENABLE, D3DRS_ZWRITEENABLE})
    device->SetRenderState(off, FALSE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  const float part[4] = {float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)};
  if (s.glare) {
    render_into(s.glare, nullptr, whole(s.glare));
    const float all[4] = {0.0f, 0.0f, float(s.glare->width), float(s.glare->height)};
    draw_texture(s.scene, all, part, 0xFFFFFFFFu);
  }
  render_into(caller_target, caller_surface, rect);
  if (!s.glare) {
    draw_texture(s.scene, part, part, 0xFFFFFFFFu);
  } else {
    // 0xD9 is 217 of 255, so the scene goes down at about 85 percent, which leaves room for the
    // light added on top.
    draw_texture(s.scene, part, part, 0xFFD9D9D9u);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    const float glare_all[4] = {0.0f, 0.0f, float(s.glare->width), float(s.glare->height)};
    for (const glare_draw_t& draw :
         glare_draws(settings.glare_counts[0], settings.glare_counts[1], settings.glare_values[0],
                     settings.glare_values[1], part, float(back_buffer_width()), float(back_buffer_height())))
      draw_texture(s.glare, draw.rect, glare_all, draw.colour);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Blends the sharp scene over the result: a fade of 0.25 becomes alpha 64, about one quarter
    // sharp scene and three quarters glare picture.
    const float fade = settings.glare_values[2];
    if (fade > 0.0f) draw_texture(s.scene, part, part, byte_of(fade) << 24 | 0xFFFFFFu);
  }
  device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
}

}  // namespace

// Doubles from 256 until the shorter side fits: 1920 by 1080 gives 2048, and a shorter side of up
// to 256, zero included, gives 256.
uint32_t field_target_side(uint32_t width, uint32_t height)
{
  const uint32_t smaller = std::min(width, height);
  uint32_t side = 256;
  while (side < smaller) side *= 2;
  return side;
}

// Derives the sizes from one side, so they change together. For 1024 by 768 with reflect_level 2
// and reduce 1, S is 1024, D is 2 and scale is 2, which gives 256, 512, 64 and 512 in the order
// returned. A reflect_level below 1 makes the first two 0. The caps at 8 keep the shifts within
// range.
field_target_sizes_t field_target_sizes(uint32_t width, uint32_t height, int32_t reflect_level, int32_t reduce)
{
  const uint32_t S = field_target_side(width, height);
  const uint32_t D = reduce <= 0 ? 1u : 1u << std::min(reduce, 8);
  const uint32_t scale = reflect_level < 1 ? 0u : 1u << std::min(reflect_level - 1, 8);
  return {scale * (S / 4) / D, scale * (S / 2) / D, (S / 8) / D, S / D};
}

// Lists the enlarged rectangles in which the glare is added, all in one grey whose sum comes to
// about the intensity. With n below 2 the m copies grow evenly around the centre; otherwise each
// of the n directions gets m copies. An m of 0 or less gives an empty list, which also protects
// the divisions by m.
std::vector<glare_draw_t> glare_draws(int32_t n, int32_t m, float spread, float intensity, const float rect[4],
                                      float width, float height)
{
  std::vector<glare_draw_t> draws;
  if (m <= 0) return draws;
  if (n < 2) {
    const uint32_t colour = grey(intensity / float(m));
    for (int32_t i = 1; i <= m; ++i) {
      const float f = float(i) / float(m);
      // Each side takes half the growth: width 800, spread 0.1 and m = 2 move the left and right
      // edges out by 20, then by 40.
      const float dx = width * spread * f / 2.0f, dy = height * spread * f / 2.0f;
      draws.push_back({{rect[0] - dx, rect[1] - dy, rect[2] + dx, rect[3] + dy}, colour});
    }
    return draws;
  }
  const uint32_t colour = grey(intensity / float(m * n));
  for (int32_t j = 0; j < n; ++j) {
    // The half step keeps the directions between the axes for n = 4: 45, 135, 225 and 315 degrees.
    const float phi = (float(j) + 0.5f) * 2.0f * kPi / float(n);
    for (int32_t i = 1; i <= m; ++i) {
      const float f = float(i) / float(m);
      const float dx = width * spread * f * std::cos(phi), dy = height * spread * f * std::sin(phi);
      glare_draw_t draw{{rect[0], rect[1], rect[2], rect[3]}, colour};
      // Only the edge facing the direction moves and the opposite one stays, so the copy is
      // stretched that way instead of shifted.
      if (dx < 0.0f)
        draw.rect[0] += dx;
      else
        draw.rect[2] += dx;
      if (dy < 0.0f)
        draw.rect[1] += dy;
      else
        draw.rect[3] += dy;
      draws.push_back(draw);
    }
  }
  return draws;
}

// Brings the textures and effects into line with the settings. render_field_scene calls it
// whenever it is given settings, possibly every frame, so the ensure functions return at once for
// what already fits.
void prepare_field_targets(const SFieldSetting& settings)
{
  field_state_t& s = field_state();
  const int32_t reduce = std::max(0, settings::FieldReduce);
  // The divisor applies only while this function loads and creates. The last statement puts the
  // old one back, so a return added in between would leave it changed.
  const int saved_divisor = texture_reduction_divisor;
  texture_reduction_divisor = 1 << std::min(reduce, 8);
  static uint32_t last_side = 0;
  const uint32_t W = back_buffer_width(), H = back_buffer_height();
  const field_target_sizes_t sizes = field_target_sizes(W, H, settings::ReflectLevel, reduce);
  // last_side starts at 0, below any side that can come out, so the first call counts as a change.
  const bool side_changed = field_target_side(W, H) != last_side;
  last_side = field_target_side(W, H);

  // Bits the hardware cannot serve go first, so that the tests below already see them cleared.
  if (!HasPixelShader20()) s.features &= ~kPixelShaderFeatures;
  if (!HasVertexShader20()) s.features &= ~kVertexShaderFeatures;
  if (!depth_has_stencil()) s.features &= ~uint32_t(feature_stencil_window | feature_stencil_mark);

  const bool bump = settings::BumpEnable != 0, reflect = bump && settings::ReflectLevel >= 1;
  // The sky appears only in the mirror image and is loaded only with it. If it fails, the
  // reflection goes on without a sky.
  if (reflect && (s.features & feature_reflection) && (s.features & feature_sky) && !settings.sky_image.empty() &&
      !ensure_image(s.sky, settings.sky_image))
    s.features &= ~uint32_t(feature_sky);
  if (reflect && (s.features & feature_reflection)) {
    if (!ensure_target(s.reflection, sizes.reflection, sizes.reflection, u"REFLECT"))
      s.features &= ~uint32_t(feature_reflection);
  }
  // Tested afresh instead of with an else, because a failure just above may have cleared the bit.
  if (!reflect || !(s.features & feature_reflection)) {
    drop(s.reflection);
    drop(s.sky);
  }
  if (reflect && (s.features & feature_under_water)) {
    if (!ensure_target(s.under_water, sizes.under_water, sizes.under_water, u"UNDER"))
      s.features &= ~uint32_t(feature_under_water);
  }
  if (!reflect || !(s.features & feature_under_water)) drop(s.under_water);
  const bool glare = settings::GlareEnable != 0 && settings.glare_counts[0] != 0 && settings.glare_counts[1] != 0 &&
                     (s.features & feature_glare);
  // Glare needs both targets. If either fails, both are dropped below and the frame goes straight
  // to the caller's target.
  if (glare && !(ensure_target(s.scene, W, H, u"SCENE") && ensure_target(s.glare, sizes.glare, sizes.glare, u"GLARE")))
    s.features &= ~uint32_t(feature_glare);
  if (!glare || !(s.features & feature_glare)) {
    drop(s.scene);
    drop(s.glare);
  }
  if ((s.features & feature_background) && !settings.bg_image.empty() && !ensure_image(s.background, settings.bg_image))
    s.features &= ~uint32_t(feature_background);
  // The shadow must come first, because prepare_normal_map decides by whether s.shadow exists.
  prepare_shadow(s, settings, sizes.shadow, side_changed);
  prepare_normal_map(s);
  // These are borrowed pointers, taken after all the drops above; an older one could still name a
  // released texture.
  field_material.reflection_texture = s.reflection;
  field_material.under_water_texture = s.under_water;
  texture_reduction_divisor = saved_divisor;
}

// Renders a whole frame into target, or into the device's current render target when target is
// null. Without given settings it reuses the last ones and prepares nothing. If there have never
// been any, the main passes run without a clear, a reflection, a background or glare. The result
// is 1 on each path, so it says nothing about success.
int render_field_scene(D3DTexture* target, const SFieldSetting* given, const RECT* viewport, CFieldMap* map)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || !g_d3d_app) return 1;
  if (given) {
    last_settings() = *given;
    prepare_field_targets(*given);
  }
  const SFieldSetting* settings = given ? given : (last_settings() ? &*last_settings() : nullptr);
  if (!map && !field_maps().empty()) map = field_maps().front();
  field_state_t& s = field_state();
  field_material.scene_time = map && map->model ? map->model->time : field_clock;

  IDirect3DSurface9* entry_surface = nullptr;
  // Direct3D adds a reference here, which is released after the surface has been put back at the
  // end.
  device->GetRenderTarget(0, &entry_surface);
  // With glare on, the frame is drawn into s.scene first, and compose_glare brings it to the
  // caller's target.
  D3DTexture* main_target = s.scene ? s.scene : target;

  device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  // Takes effect only once something turns the alpha test on: pixels with alpha below 96 are then
  // dropped.
  device->SetRenderState(D3DRS_ALPHAREF, 0x60);
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  SetModulateStage(device, 0, D3DTA_CURRENT);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);

  frame_states_t states;
  device->GetRenderState(D3DRS_LIGHTING, &states.lighting);
  device->GetRenderState(D3DRS_AMBIENT, &states.ambient);
  device->GetRenderState(D3DRS_FOGENABLE, &states.fog);
  device->GetRenderState(D3DRS_FOGCOLOR, &states.fog_colour);
  BOOL light0 = FALSE;
  device->GetLightEnable(0, &light0);
  if (states.lighting && light0) {
    D3DLIGHT9 light{};
    device->GetLight(0, &light);
    states.light_colour = byte_of(light.Diffuse.a) << 24 | byte_of(light.Diffuse.r) << 16 |
                          byte_of(light.Diffuse.g) << 8 | byte_of(light.Diffuse.b);
  }

  RECT rect{0, 0, LONG(back_buffer_width()), LONG(back_buffer_height())};
  if (viewport)
    rect = *viewport;
  else if (main_target)
    rect = whole(main_target);

  uint32_t clear_colour = settings ? settings->bg_color : 0;
  // A background colour of 0 counts as not set. The fog colour then lets fogged distance merge
  // with the empty parts, and without fog they are opaque black.
  if (clear_colour == 0) clear_colour = states.fog ? states.fog_colour : 0xFF000000u;
  // Direct3D refuses a clear that names the stencil when the depth buffer has none.
  const uint32_t stencil = depth_has_stencil() ? uint32_t(D3DCLEAR_STENCIL) : 0u;

  // The side views come before the main one, whose materials take these textures through
  // field_material.
  if (s.reflection && settings) render_reflection(*settings, s, states, clear_colour, map);
  if (s.under_water) {
    render_into(s.under_water, nullptr, whole(s.under_water));
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | stencil, 0xFFFFFFFFu, 1.0f, 0);
    s.pass_mask = feature_under_water;
    render_field_passes(map);
  }

  render_into(main_target, entry_surface, rect);
  const float brightness = settings ? settings->light_scale : 1.0f;
  // The landscape form paints only below the horizon, so the colour has to be cleared too. The
  // other forms cover the whole rectangle, and clearing depth and stencil is enough.
  if (!s.background || !settings || settings->bg_form == bg_landscape) {
    if (settings) {
      device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | stencil,
                    field_scaled_colour(clear_colour, brightness), 1.0f, 0);
    }
  } else {
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER | stencil, 0, 1.0f, 0);
  }
  if (s.background && settings)
    draw_background(*settings, s.background, rect, field_scaled_colour(settings->bg_color, brightness), map);
  s.pass_mask = 0;
  render_field_passes(map);

  if (s.scene && settings) compose_glare(*settings, s, rect, target, entry_surface);
  // Runs before the entry surface returns, so the hook can still draw over the finished frame in
  // its target.
  if (field_pass_hook.fn) field_pass_hook.fn(15, 0, nullptr, field_pass_hook.context);
  device->SetRenderTarget(0, entry_surface);
  if (entry_surface) entry_surface->Release();
  return 1;
}

// Paints a level ground at height landscape_value into the part of the rectangle below the
// horizon. The corners of that part are cast onto the plane, and the points found give depth, fog
// and texture coordinates for one pre-transformed quad. Nothing is drawn when the horizon lies at
// or below the bottom edge.
void draw_ground_plane(const RECT& rect, const SFieldSetting& settings, uint32_t colour, CFieldMap*)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || !g_d3d_app) return;
  uint32_t fog = 0, fog_end_bits = 0;
  device->GetRenderState(D3DRS_FOGENABLE, &fog);
  device->GetRenderState(D3DRS_FOGEND, &fog_end_bits);
  D3DXVECTOR3 direction = g_d3d_app->look_at - g_d3d_app->eye;
  direction.y = 0.0f;
  // A camera looking straight up or down has no heading from which to place a horizon.
  if (D3DXVec3Length(&direction) <= 0.0f) return;
  D3DXVec3Normalize(&direction, &direction);
  // The fog distance travels through the render state as the bits of a float. The ground ends
  // where the fog is complete.
  const float far_distance = fog ? state_float(fog_end_bits) : FLT_MAX;
  const float height = settings.landscape_value;
  D3DXMATRIX view_projection;
  D3DXMatrixMultiply(&view_projection, &g_d3d_app->view, &g_d3d_app->projection);
  D3DXMATRIX inverse;
  if (!D3DXMatrixInverse(&inverse, nullptr, &view_projection)) return;
  const float width = float(rect.right - rect.left), tall = float(rect.bottom - rect.top);
  // Without fog the distance is FLT_MAX; the cap of a million keeps the projection finite.
  D3DXVECTOR3 horizon = g_d3d_app->look_at + direction * std::min(far_distance, 1.0e6f);
  horizon.y = height;
  D3DXVECTOR3 projected;
  D3DXVec3TransformCoord(&projected, &horizon, &view_projection);
  // Projected y runs from 1 at the top to -1 at the bottom: in a rectangle 600 tall that starts at
  // 0, y = 0.2 gives row 240.
  const float horizon_row = float(rect.top) + (1.0f - projected.y) * 0.5f * tall;
  if (horizon_row >= float(rect.bottom)) return;
  const float top = std::max(float(rect.top), horizon_row);
  // The corners' rays meet the ground plane.
  const auto ground = [&](float x, float y) {
    // Turns the pixel into a ray from the near plane (depth 0) to the far plane (depth 1) and
    // finds where it reaches the ground's height: from a.y = 10 to b.y = -90 with height 0, t is
    // 0.1. A level ray, or one that would meet the ground behind its start, stays at the near
    // point.
    const float nx = (x - float(rect.left)) / width * 2.0f - 1.0f, ny = 1.0f - (y - float(rect.top)) / tall * 2.0f;
    D3DXVECTOR3 near_point(nx, ny, 0.0f), far_point(nx, ny, 1.0f), a, b;
    D3DXVec3TransformCoord(&a, &near_point, &inverse);
    D3DXVec3TransformCoord(&b, &far_point, &inverse);
    const float dy = b.y - a.y;
    const float t = std::fabs(dy) > 1e-9f ? (height - a.y) / dy : 0.0f;
    return a + (b - a) * std::max(0.0f, t);
  };
  uint32_t vertex_mode = 0, table_mode = 0, range = 0, start_bits = 0, end_bits = 0, density_bits = 0;
  device->GetRenderState(D3DRS_FOGVERTEXMODE, &vertex_mode);
  device->GetRenderState(D3DRS_FOGTABLEMODE, &table_mode);
  device->GetRenderState(D3DRS_RANGEFOGENABLE, &range);
  device->GetRenderState(D3DRS_FOGSTART, &start_bits);
  device->GetRenderState(D3DRS_FOGEND, &end_bits);
  device->GetRenderState(D3DRS_FOGDENSITY, &density_bits);
  const uint32_t mode = range ? vertex_mode : table_mode;
  struct ground_vertex {
    float x, y, z, rhw;
    uint32_t colour, specular;
    float u, v;
  } q[4];
  const float xs[2] = {float(rect.left), float(rect.right)}, ys[2] = {top, float(rect.bottom)};
  for (int k = 0; k < 4; ++k) {
    // Bit 0 of k picks left or right and bit 1 top or bottom, the order a triangle strip needs.
    const D3DXVECTOR3 p = ground(xs[k & 1], ys[k >> 1]);
    // Pre-transformed vertices skip the matrices, so depth and w are worked out here. The inverse
    // of w keeps the texture in perspective, and w itself is the distance for the fog.
    const float z =
        p.x * view_projection._13 + p.y * view_projection._23 + p.z * view_projection._33 + view_projection._43;
    const float w =
        p.x * view_projection._14 + p.y * view_projection._24 + p.z * view_projection._34 + view_projection._44;
    uint32_t specular = 0;
    // For pre-transformed vertices Direct3D takes the fog factor from the alpha of the specular
    // colour, where 255 is clear and 0 full fog. Linear fog from 100 to 500 at w = 200 gives 300 /
    // 400 = 0.75, stored as 191.
    if (fog && mode != D3DFOG_NONE) {
      float f = 1.0f;
      const float start = state_float(start_bits), end = state_float(end_bits), density = state_float(density_bits);
      if (mode == D3DFOG_LINEAR)
        f = end != start ? (end - w) / (end - start) : 1.0f;
      else if (mode == D3DFOG_EXP)
        f = std::exp(-density * w);
      else
        f = std::exp(-(density * w) * (density * w));
      specular = uint32_t(std::clamp(f, 0.0f, 1.0f) * 255.0f) << 24;
    }
    // Here bg_image_values are the world lengths of one tile, while the other forms multiply by
    // them: at 50, p.x = 125 gives u = 2.5.
    q[k] = {xs[k & 1] - 0.5f, ys[k >> 1] - 0.5f, w != 0.0f ? z / w : 0.0f,          w != 0.0f ? 1.0f / w : 1.0f,
            colour,           specular,          p.x / settings.bg_image_values[0], -p.z / settings.bg_image_values[1]};
  }
  device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(ground_vertex));
}
