/*
 * Splits a field frame into two halves. The update half steps the maps and effects on scaled time
 * and may copy the finished back buffer into a texture. The draw half programs the device from the
 * shared settings, installs a static callback and starts the renderer, which calls back in its
 * passes so that objects and effect layers land between its own work. A flag set by the copy and
 * cleared by the overlay links the halves. The settings, the callback slot, the object list and
 * the capture clock are process-wide, so two field objects would share them.
 */
#include "dungeon/field/objects/field_object.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/d3d_object.h"
#include "backends/d3d_texture.h"
#include "backends/field_map.h"
#include "backends/field_setting.h"
#include "backends/render_state.h"
#include "dungeon/field/field_frame.h"
#include "dungeon/field/field_map.h"
#include "dungeon/field/field_state.h"
#include "dungeon/field/shared_field_settings.h"
#include "runtime/effect_system.h"
#include "shell/settings.h"

namespace ferrow {

namespace {

using tobiro::core::effect_system;

void begin_effect_view() { effect_system()->begin_view(); }

void end_effect_view() { effect_system()->end_view(); }

void draw_effect_layer(int32_t layer) { effect_system()->draw_layer(layer, ~0u); }

void draw_objects(int pass)
{
  // The size and the entry are read anew each round, so an object that lists another one while
  // drawing does not leave the loop with a stale iterator.
  std::vector<std::shared_ptr<CObject>>& list = scene_objects();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->Draw(pass, 1);
}

// The device as 2D drawing expects it: blending by source alpha, no alpha
// test, fog, lighting, specular or depth.
void set_2d_states(IDirect3DDevice9Ex* device)
{
  device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetRenderState(D3DRS_FOGENABLE, FALSE);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
}

// Pass 9: the objects' opaque cells with depth, then their translucent cells
// over them without depth writes.
void draw_object_pass(IDirect3DDevice9Ex* device)
{
  // The states changed below are read first, because the renderer goes on with its own passes
  // after this one and expects its depth, alpha and fog settings back.
  DWORD z = 0, z_write = 0, alpha_test = 0, alpha_ref = 0, alpha_func = 0, fog = 0;
  device->GetRenderState(D3DRS_ZENABLE, &z);
  device->GetRenderState(D3DRS_ZWRITEENABLE, &z_write);
  device->GetRenderState(D3DRS_ALPHATESTENABLE, &alpha_test);
  device->GetRenderState(D3DRS_ALPHAREF, &alpha_ref);
  device->GetRenderState(D3DRS_ALPHAFUNC, &alpha_func);
  device->GetRenderState(D3DRS_FOGENABLE, &fog);
  device->SetRenderState(D3DRS_FOGENABLE, FALSE);
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  // Effect layer 0 draws while the alpha test is still off, so its faint pixels are not dropped by
  // the threshold set next.
  draw_effect_layer(0);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  // With GREATEREQUAL, pixels of alpha 96 to 255 pass and write depth; alpha 95 is rejected.
  device->SetRenderState(D3DRS_ALPHAREF, 96);
  draw_objects(0);
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
  device->SetRenderState(D3DRS_ZENABLE, z);
  device->SetRenderState(D3DRS_ZWRITEENABLE, z_write);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, alpha_test);
  device->SetRenderState(D3DRS_ALPHAREF, alpha_ref);
  draw_objects(1);
  draw_effect_layer(2);
  device->SetRenderState(D3DRS_FOGENABLE, fog);
  // The renderer's later passes test alpha as they set it up, not as the
  // objects' translucent cells needed it.
  device->SetRenderState(D3DRS_ALPHAFUNC, alpha_func);
}

}  // namespace

double& afterimage_clock()
{
  static double clock = 0.0;
  return clock;
}

// The point (w × centerX, h × centerY) stays in place while the edges move out around it. For 1000
// × 500, zoom 1.02 and centre 0.5, f is 0.02 and the area runs from (-10, -5) to (1010, 505). Zoom
// 1 gives exactly the capture's own size.
AfterimageRect AfterimageArea(float w, float h, float zoom, float centerX, float centerY)
{
  const float f = zoom - 1.0f;
  return {-w * f * centerX, -h * f * centerY, w + w * f * (1.0f - centerX), h + h * f * (1.0f - centerY)};
}

std::u16string EnvPathFor(const char16_t* modelPath)
{
  std::u16string path = modelPath ? modelPath : u"";
  const size_t slash = path.find_last_of(u"\\/");
  const size_t dot = path.find_last_of(u'.');
  // A dot counts as an extension only after the last slash: "maps\town.x" becomes
  // "maps\town_env.txt", while "maps.v2\town" keeps its folder name whole. A null path yields just
  // "_env.txt".
  if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash)) path.erase(dot);
  return path + u"_env.txt";
}

bool LoadEnvironment(const char16_t* modelPath)
{
  SFieldSetting& settings = shared_field_settings();
  // Reset before reading, so that a value the new text does not mention falls back to its default
  // instead of staying from the previous field.
  settings = SFieldSetting();
  const std::u16string env = EnvPathFor(modelPath);
  if (settings.Load(ResolveModelPath(env.c_str()))) return true;
  // Reset again, since a failed read may already have filled some of the values.
  settings = SFieldSetting();
  return false;
}

CFieldObj::~CFieldObj()
{
  // The hook outlives the draw that installed it; left behind, the next
  // frame of any field renderer would call into a destroyed object.
  if (field_pass_hook.fn == OnRenderPass && field_pass_hook.context == this) field_pass_hook = {};
}

void CFieldObj::Release()
{
  maps.clear();
  capture.reset();
}

bool CFieldObj::Load(const char16_t* path)
{
  // The old maps go before the new one is tried, so a failed load leaves the object empty, and
  // Update and DrawScene then return early.
  Release();
  MapLoad load;
  load.path = path;
  load.settings = &shared_field_settings();
  FieldMapRef map = LoadSceneMap(load);
  if (!map) return false;
  D3DObject* object = map->model->object;
  // A model without an animation controller has no set to start.
  if (object && object->controller) object->SetAnimation(0, 0.0);
  maps.push_back(std::move(map));
  return true;
}

// The caller gets a weak reference because `maps` keeps the owning one; it must be locked before
// use and expires with the next Load or Release. No material text is parsed for such a map.
std::weak_ptr<CFieldMap> CFieldObj::AddMap(const char16_t* path, const D3DXMATRIX* world)
{
  MapLoad load;
  load.path = path;
  load.with_materials = false;
  load.settings = &shared_field_settings();
  load.world = world;
  FieldMapRef map = LoadSceneMap(load);
  if (!map) return {};
  maps.push_back(map);
  return map;
}

void CFieldObj::Update(double dt)
{
  if (!(flags & kUpdates) || maps.empty()) return;
  const double t = GetTimeScale() * dt;
  RunOwnTrack(t);
  shared_field_settings().shake_amplitude = cameraShake;
  update_field_maps(nullptr, t);
  begin_effect_view();
  effect_system()->update(t);
  end_effect_view();
  // Runs only while the afterimage is visible, so an unused effect allocates no texture and its
  // clock stands still.
  if (afterimageAlpha > 0.0f) CaptureAfterimage(t);
}

void CFieldObj::CaptureAfterimage(double t)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  // The texture is made on first need at back buffer size. On failure the clock has not moved yet,
  // and the next update tries again.
  if (!capture) {
    D3DTexture* made = nullptr;
    if (FAILED(D3DTexture::CreateNew(g_d3d_app->present.BackBufferWidth, g_d3d_app->present.BackBufferHeight, &made,
                                     D3DUSAGE_RENDERTARGET, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT)) ||
        !made)
      return;
    // The texture is given back through its own Release, not through delete.
    capture.reset(made, [](D3DTexture* texture) { texture->Release(); });
  }
  double& clock = afterimage_clock();
  // Ticks are whole sixtieths of a second. From 0.030 s (tick 1) a step of 0.010 s reaches 0.040 s
  // (tick 2) and copies; a step of 0.002 s stays in tick 1 and returns. A long step over several
  // ticks still makes one copy.
  const int64_t before = int64_t(clock * 60.0);
  clock += t;
  if (int64_t(clock * 60.0) == before) return;
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* level = nullptr;
  // The chain stops at the first failure, so the flag is set only after a completed copy. Both
  // surfaces start as null, which lets the releases below handle a chain that broke half-way.
  if (SUCCEEDED(device->GetBackBuffer(0, 0, 0, &back)) &&
      SUCCEEDED(static_cast<IDirect3DTexture9*>(capture->texture)->GetSurfaceLevel(0, &level)) &&
      SUCCEEDED(device->StretchRect(back, nullptr, level, nullptr, D3DTEXF_LINEAR)))
    sceneFlags |= kCaptured;
  if (level) level->Release();
  if (back) back->Release();
}

void CFieldObj::DrawScene(const RECT* viewport, D3DTexture* target)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!(flags & kDraws) || maps.empty() || !device) return;
  tobiro::graphic::apply_filter_settings(settings::TextureFilterMin, settings::TextureFilterMag, 1);
  const RECT rect =
      viewport ? *viewport
               : RECT{0, 0, LONG(g_d3d_app->present.BackBufferWidth), LONG(g_d3d_app->present.BackBufferHeight)};
  const D3DVIEWPORT9 view{uint32_t(rect.left),
                          uint32_t(rect.top),
                          uint32_t(rect.right - rect.left),
                          uint32_t(rect.bottom - rect.top),
                          0.0f,
                          1.0f};
  D3D_SetViewport(&view);

  SFieldSetting& settings = shared_field_settings();
  if (!(sceneFlags & kKeepView)) settings.ApplyView();
  if (!(sceneFlags & kKeepProjection)) {
    // The aspect follows the viewport on each draw and is stored in the shared settings: 1280 ×
    // 720 gives about 1.78.
    settings.perspective.aspect = float(view.Width) / float(view.Height);
    const SFieldPerspective& p = settings.perspective;
    D3D_SetPerspective(p.fov, p.aspect, p.near_plane, p.far_plane);
  }
  if (!(sceneFlags & kKeepLights)) settings.ApplyLights();
  if (!(sceneFlags & kKeepAmbient)) settings.ApplyAmbient();
  if (!(sceneFlags & kKeepSpecular)) device->SetRenderState(D3DRS_SPECULARENABLE, settings.specular ? TRUE : FALSE);
  if (!(sceneFlags & kKeepFog)) settings.ApplyFog();
  D3D_UpdateView();

  // Only colour is cleared, and only inside the rectangle; without their flags the depth and
  // stencil arguments have no effect.
  if (rect.left != 0 || rect.top != 0) device->Clear(1, &rect, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  begin_effect_view();
  // There is one hook slot, so the object that draws last holds it. It must be set before the
  // renderer starts, as the passes reach this object only through it.
  field_pass_hook = {OnRenderPass, this};
  render_field_scene(target, &settings, &rect, nullptr);
  end_effect_view();

  // The scene passes leave their own device states behind, so the overlay sets up 2D drawing and
  // the viewport once more.
  set_2d_states(device);
  D3D_SetViewport(&view);
  DrawAfterimage();
}

void CFieldObj::DrawAfterimage()
{
  // Written as a negated comparison so that a NaN alpha is turned away along with zero and
  // negative ones.
  if (!capture || !(afterimageAlpha > 0.0f) || !(sceneFlags & kCaptured)) return;
  const AfterimageRect area =
      AfterimageArea(float(capture->width), float(capture->height), afterimageZoom, zoomCenterX, zoomCenterY);
  const float dest[4] = {area.left, area.top, area.right, area.bottom};
  // Clamped to 1 first, because a larger value would spill out of the top byte when shifted. An
  // alpha of 0.5 gives 127 and the colour 0x7FFFFFFF, white at about half opacity.
  const uint32_t alpha = uint32_t(std::min(afterimageAlpha, 1.0f) * 255.0f);
  capture->Draw(dest, nullptr, alpha << 24 | 0x00FFFFFFu, 0.0f);
  // Each copy is laid over one draw at most; draws that come before the next tick show no
  // afterimage.
  sceneFlags &= uint8_t(~kCaptured);
}

int CFieldObj::OnRenderPass(int32_t pass, uint32_t mask, CFieldMap* map, void* context)
{
  // Shadow passes get none of the objects or effects.
  if (mask & feature_shadow) return 1;
  auto* self = static_cast<CFieldObj*>(context);
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || !g_d3d_app) return 1;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // Objects and effects draw under an identity world matrix instead of one left by a map; the
  // application's stored matrix is put back afterwards for the renderer.
  device->SetTransform(D3DTS_WORLD, &identity);
  if (self->AcceptPass(pass, mask, map)) self->DrawPass(pass);
  device->SetTransform(D3DTS_WORLD, &g_d3d_app->world);
  return 1;
}

void CFieldObj::DrawPass(int32_t pass)
{
  IDirect3DDevice9Ex* device = d3d_device();
  // The pass number fixes what may cover what, so moving a layer to another case changes the
  // stacking. Passes not named here draw nothing extra.
  switch (pass) {
    case 8:
      draw_effect_layer(1);
      break;
    case 9:
      draw_object_pass(device);
      break;
    case 12:
      draw_effect_layer(4);
      break;
    case 13:
      draw_objects(2);
      draw_effect_layer(5);
      break;
    case 14: {
      std::vector<std::shared_ptr<CObject>>& list = scene_objects();
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) {
          list[i]->Draw(3, 1);
          list[i]->DrawShadow();
        }
      draw_effect_layer(6);
      break;
    }
    case 15:
      // Layer 8 ignores depth and fog under these states and so lands on top of what is already
      // drawn.
      set_2d_states(device);
      draw_effect_layer(8);
      break;
    default:
      break;
  }
}

}  // namespace ferrow
