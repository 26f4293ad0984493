/*
 * Renders a frame of the scenario scene to the current render target, from back to front.
 * DrawScene clears the target, lets a background process draw or fills the scene area, sets the
 * common device states and then draws the sorted entries, the effect layer and the curtain. The
 * order matters: a mosaic layer reads back what has been drawn below it, and states set for one
 * stage carry over to the next. CrossFadeScene draws the same way and then gives the captured
 * layer a queue that the update code runs.
 */
#include "script/scene/scene_draw.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/texture_stages.h"
#include "platform/d3dx9_effect.h"
#include "script/live2d/lapp_allocator.h"
#include "script/live2d/live2d_layer.h"
#include "script/live2d/live2d_manager.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/scene/rule_stage.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "shell/main_window.h"
#include "shell/process.h"

namespace {

// Fractions are dropped. Negative values become 0 first, since converting a negative float to an
// unsigned integer is undefined.
void SetViewport(IDirect3DDevice9Ex* device, float x, float y, float width, float height)
{
  D3DVIEWPORT9 viewport{};
  viewport.X = uint32_t(std::max(0.0f, x));
  viewport.Y = uint32_t(std::max(0.0f, y));
  viewport.Width = uint32_t(std::max(0.0f, width));
  viewport.Height = uint32_t(std::max(0.0f, height));
  viewport.MinZ = 0;
  viewport.MaxZ = 1;
  device->SetViewport(&viewport);
}

// GetRenderTarget adds a reference, hence the Release. If it fails, the zeroed description gives
// an empty viewport.
void WholeTarget(IDirect3DDevice9Ex* device)
{
  IDirect3DSurface9* target = nullptr;
  D3DSURFACE_DESC desc{};
  if (SUCCEEDED(device->GetRenderTarget(0, &target))) {
    target->GetDesc(&desc);
    target->Release();
  }
  SetViewport(device, 0, 0, float(desc.Width), float(desc.Height));
}

// The first drawn process from the bottom that is not the scenario or the
// system menu draws the background; false when there is none.
bool DrawBackgroundProcess()
{
  for (CProcess* process : std::vector<CProcess*>(CProcess::Stack())) {
    if (!process->visible || process->Name() == "Script" || process->Name() == "SystemMenu") continue;
    process->Draw();
    return true;
  }
  return false;
}

// Called after the background process, whose drawing may have changed these states. With depth
// testing off, overlap follows from drawing order alone; ScrollLayer relies on wrap addressing,
// and without culling a mirrored quad stays visible.
void SetSceneStates(IDirect3DDevice9Ex* device)
{
  device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_FOGENABLE, FALSE);
  SetModulateStage(device, 0, D3DTA_DIFFUSE);
}

// A mosaic layer samples what lies under it into a texture of one texel per
// block and draws that texture back, point-filtered.
void DrawMosaic(IDirect3DDevice9Ex* device, CLayer& layer, bool set_blend)
{
  const float s = float(main_window::game_area.scale);
  float left = layer.position[0], top = layer.position[1];
  float width = layer.layer_width, height = layer.layer_height;
  // Cuts off what lies past the left or top edge: left -20 with width 100 becomes 0 and 80. The
  // comma keeps both assignments under the if, and the size must change before the edge is zeroed.
  if (left < 0) width += left, left = 0;
  if (top < 0) height += top, top = 0;
  if (width <= 0 || height <= 0) return;
  // Made on the first draw and then reused. Width 300 at window scale 1.5 with block 10 gives 20
  // texels, and 1 is the minimum. StretchRect needs a render target to write to.
  if (!layer.texture) {
    const uint32_t tw = uint32_t(std::max(1.0f, std::trunc(width / (s * float(layer.mosaic_block)))));
    const uint32_t th = uint32_t(std::max(1.0f, std::trunc(height / (s * float(layer.mosaic_block)))));
    if (FAILED(layer.CreateTexture(tw, th, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, false))) return;
    layer.origin[0] = layer.origin[1] = 0;
    // Scaled texels must start on whole pixels: the half-pixel shift of the
    // quad is taken out before the scale and put back after it.
    layer.flags |= D3DPlane::FLAG_PIXEL_CENTRES;
    layer.position[0] = left;
    layer.position[1] = top;
  }
  // For this draw the scale stretches the small texture over the area: 300 pixels from 20 texels
  // is 15. The layer's own scale comes back afterwards, because scale actions start from it.
  const float saved_scale[2] = {layer.scale[0], layer.scale[1]};
  layer.scale[0] = width / float(layer.texture->width);
  layer.scale[1] = height / float(layer.texture->height);
  layer.flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  // A step runs if those before it succeeded. Both getters add a reference, so the surfaces are
  // released on failure too.
  IDirect3DSurface9 *target = nullptr, *mosaic = nullptr;
  HRESULT hr = device->GetRenderTarget(0, &target);
  if (SUCCEEDED(hr)) hr = static_cast<IDirect3DTexture9*>(layer.texture->texture)->GetSurfaceLevel(0, &mosaic);
  const RECT area{LONG(left), LONG(top), LONG(left + width), LONG(top + height)};
  // Linear filtering blends pixels while shrinking; the point filter on the way back keeps the
  // block edges hard.
  if (SUCCEEDED(hr)) hr = device->StretchRect(target, &area, mosaic, nullptr, D3DTEXF_LINEAR);
  if (mosaic) mosaic->Release();
  if (target) target->Release();
  if (SUCCEEDED(hr)) {
    layer.filter = D3DTEXF_POINT;
    layer.Draw(set_blend);
  } else {
    const float rect[4] = {left, top, left + width, top + height};
    D3D_ColorFill(rect, 0xFFFFFFFF);
  }
  layer.scale[0] = saved_scale[0];
  layer.scale[1] = saved_scale[1];
  layer.flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
}

void DrawLayer(IDirect3DDevice9Ex* device, CLayer& layer, bool set_blend)
{
  if (layer.mosaic_block >= 2) {
    DrawMosaic(device, layer, set_blend);
    return;
  }
  // The dirty mark is cleared after a successful upload, so a failed one is tried again at the
  // next draw.
  if (layer.source_dirty && layer.source_texture && layer.texture) {
    if (SUCCEEDED(device->UpdateTexture(layer.source_texture->texture, layer.texture->texture))) layer.source_dirty = 0;
  }
  layer.Draw(set_blend);
}

void DrawEntry(IDirect3DDevice9Ex* device, SceneObjectEntry& entry)
{
  if (!entry.layer && !entry.sprite) return;
  RuleDraw rule = RuleDraw::OwnBlend;
  if (entry.rule_texture) rule = BeginRuleStage(device, entry);
  // This returns before EndRuleStage, so BeginRuleStage must leave nothing to undo when it answers
  // Skip.
  if (rule == RuleDraw::Skip) return;
  if (entry.layer)
    DrawLayer(device, *entry.layer, rule == RuleDraw::OwnBlend);
  else
    entry.sprite->Draw(rule == RuleDraw::OwnBlend);
  if (entry.rule_texture) EndRuleStage(device, entry);
}

// Black bars over the margins outside the scene area while the curtain
// moves: they grow towards the scene and darken with the progress.
void DrawCurtain(IDirect3DDevice9Ex* device)
{
  const ScenarioSceneState& state = SceneState();
  if (state.curtain_progress == 0 && !state.curtain_closing) return;
  const double t = state.curtain_progress;
  // p is how far the bars are out: it rises with progress, or falls from 1 when curtain_closing is
  // set. Rising at t 0.25, p is 0.5, alpha 127 and f 1, so the bars touch the scene at half
  // darkness. Falling past t 0.5, p turns negative and the clamp holds alpha at 0.
  const double p = state.curtain_closing ? 1.0 - 2.0 * t : 2.0 * t;
  const D3DCOLOR color = uint32_t(std::clamp(std::trunc(p * 255.0), 0.0, 255.0)) << 24;
  const float f = float(std::min(1.0, 2.0 * p));
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  const RECT& r = main_window::game_area.rect;
  const float w = float(main_window::screen_width), h = float(main_window::screen_height);
  // One pair is drawn, at the sides or else above and below. With width 1920, a scene edge at 1680
  // and f 0.5, the right bar starts at 1800.
  if (r.left >= 1) {
    const float left[4] = {0, 0, f * float(r.left), h};
    const float right[4] = {w - f * (w - float(r.right)), 0, w, h};
    D3D_ColorFill(left, color);
    D3D_ColorFill(right, color);
  } else if (r.top >= 1) {
    const float top[4] = {0, 0, w, f * float(r.top)};
    const float bottom[4] = {0, h - f * (h - float(r.bottom)), w, h};
    D3D_ColorFill(top, color);
    D3D_ColorFill(bottom, color);
  }
}

// While skipping, a figure told to move since its last draw catches up
// with one update of a frame's length.
void CatchUpSkippedFigure()
{
  if (!GetSystemFlag(MsgSkipFlag)) return;
  for (SceneObjectEntry& entry : SceneObjects()) {
    // The search ends at the first undrawn figure, ready or not, so one call updates at most one
    // figure.
    if (!entry.model || entry.model->drawn) continue;
    if (entry.model->IsReady()) {
      LAppModel::frame_time = 1.0f / 60.0f;
      entry.model->Update();
    }
    return;
  }
}

void DrawModel(CL2DModel& model)
{
  model.Draw();
  model.drawn = true;
  // Sets the application's matrices again, so that entries drawn after a figure do not depend on
  // what its drawing left behind.
  if (g_d3d_app) {
    D3D_SetTransform(D3DTS_PROJECTION, &g_d3d_app->projection);
    D3D_SetTransform(D3DTS_VIEW, &g_d3d_app->view);
    D3D_SetTransform(D3DTS_WORLD, &g_d3d_app->world);
  }
}

// Figures released from the scene are deleted a few frames later, once no
// draw can still use them.
void EndLive2DFrame()
{
  LAppAllocator* allocator = LAppAllocator::Instance();
  if (!allocator) return;
  // A D3DX effect keeps a reference to the texture set on it; clearing it lets the texture go with
  // its figure.
  if (ID3DXEffect* effect = allocator->view.effect()) effect->SetTexture("mainTexture", nullptr);
  if (LAppLive2DManager* manager = LAppLive2DManager::Instance()) manager->EndFrame();
}

}  // namespace

void DrawScene(float scale)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  // A Clear without rectangles stops at the viewport, so the viewport must cover the target first.
  // The black stays visible in the margins.
  WholeTarget(device);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  if (!DrawBackgroundProcess()) {
    // This viewport also clips the objects drawn later. At scale 0.5 a left edge of 240 becomes
    // 120.
    const RECT& r = main_window::game_area.rect;
    SetViewport(device, scale * float(r.left), scale * float(r.top), scale * float(r.right - r.left),
                scale * float(r.bottom - r.top));
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, SceneState().background_color, 1.0f, 0);
  }
  SetSceneStates(device);
  if (Live2DRunning()) CatchUpSkippedFigure();
  SortSceneObjects();
  for (SceneObjectEntry& entry : SceneObjects()) {
    if (entry.model)
      DrawModel(*entry.model);
    else
      DrawEntry(device, entry);
  }
  EndLive2DFrame();
  scenario_effects()->draw(*device);
  WholeTarget(device);
  DrawCurtain(device);
}

bool CrossFadeScene(float seconds)
{
  DrawScene(1.0f);
  if (FAILED(CaptureToLayer(u"FADE", nullptr, 1.0f, 199))) return false;
  SceneObjectEntry* entry = FindEntryByName(u"FADE");
  if (!entry || !entry->layer) return false;
  entry->priority = 199;
  // The fade waits, so the end action runs once the layer is transparent. Negative seconds would
  // let the fade run alongside, and the end would remove the layer on the first update.
  SceneActionQueue queue{MakeIntAction(ActionFade, 0, seconds), MakeAction(ActionEnd, 0, 0, 0, 0)};
  MergeLayerActions(*entry->layer, queue, 0);
  return true;
}
