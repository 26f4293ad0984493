/*
 * Runs the two passes of the shadow effect and keeps the device state around them. Beginning the
 * scene saves the render states and fits the light's matrices; the map pass then swaps in the
 * map's targets, and the receive pass samples the result. The record's pass matrices tell the
 * per-object call which camera is active, so that call belongs inside an open pass. Saved states
 * and targets are single globals, so scenes can't be nested.
 */
#include "backends/shadow_map.h"

#include <memory>

#include "backends/d3d_app.h"
#include "backends/d3d_effect.h"
#include "backends/d3d_texture.h"
#include "foundation/log.h"

ShadowMapRecord* shadow_map = nullptr;

namespace {

// Saved and restored by position, so this list, the array below and the loop bounds must keep the
// same length.
constexpr D3DRENDERSTATETYPE kSceneStates[11] = {D3DRS_FOGENABLE,       D3DRS_SPECULARENABLE,   D3DRS_LIGHTING,
                                                 D3DRS_DITHERENABLE,    D3DRS_ZENABLE,          D3DRS_ZWRITEENABLE,
                                                 D3DRS_ALPHATESTENABLE, D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,
                                                 D3DRS_DESTBLEND,       D3DRS_CULLMODE};
DWORD saved_scene_states[11] = {};

// What the open shadow-map pass replaced.
struct SavedTargets {
  bool open = false;
  IDirect3DSurface9* target = nullptr;
  IDirect3DSurface9* depth = nullptr;
  D3DVIEWPORT9 viewport{};
  // Getting a surface from the device adds a reference, which has to be given back here whether
  // the pass was opened or failed halfway.
  void release()
  {
    d3d_release(target);
    d3d_release(depth);
    open = false;
  }
} saved_targets;

// Null when the record, its effect or the underlying D3DX effect is missing; callers need just
// this one test.
ID3DXEffect* shadow_effect() { return shadow_map && shadow_map->effect ? shadow_map->effect->effect : nullptr; }

// Sets ten of the eleven saved states. The cull mode is left to whoever draws, and a change to it
// is undone when the scene ends.
void set_states(IDirect3DDevice9Ex* device, bool depth_write, DWORD source, DWORD destination)
{
  device->SetRenderState(D3DRS_FOGENABLE, FALSE);
  device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_DITHERENABLE, FALSE);
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, depth_write ? TRUE : FALSE);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, source);
  device->SetRenderState(D3DRS_DESTBLEND, destination);
}

}  // namespace

// The matrices start as identity so that products formed before the first fit are defined.
ShadowMapRecord::ShadowMapRecord()
{
  D3DXMatrixIdentity(&light_projection);
  D3DXMatrixIdentity(&light_view);
  D3DXMatrixIdentity(&pass_view);
  D3DXMatrixIdentity(&pass_projection);
  D3DXMatrixIdentity(&pass_view_projection);
}

ShadowMapRecord::~ShadowMapRecord()
{
  if (texture) texture->Release();
  if (depth) depth->Release();
  if (effect) effect->Release();
}

HRESULT CreateShadowMap(uint32_t width, uint32_t height)
{
  // The record must exist before its targets are created; this function fills it but doesn't make
  // it.
  if (!shadow_map || !g_d3d_app || !g_d3d_app->device) return E_FAIL;
  const D3DFORMAT adapter_format = g_d3d_app->present.BackBufferFormat;
  D3DFORMAT format = D3DFMT_R16F;
  HRESULT hr = g_d3d_app->direct3d->CheckDeviceFormat(g_d3d_app->adapter, D3DDEVTYPE_HAL, adapter_format,
                                                      D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, format);
  if (FAILED(hr)) {
    format = D3DFMT_R32F;
    hr = g_d3d_app->direct3d->CheckDeviceFormat(g_d3d_app->adapter, D3DDEVTYPE_HAL, adapter_format,
                                                D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, format);
    if (FAILED(hr)) return hr;
  }
  // The old map is released and its pointer cleared before the new one is created, so a failure
  // can't leave it pointing at a released texture.
  if (shadow_map->texture) {
    shadow_map->texture->Release();
    shadow_map->texture = nullptr;
  }
  hr = D3DTexture::CreateNew(width, height, &shadow_map->texture, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT);
  if (FAILED(hr)) return hr;
  shadow_map->texture->D3DResource::SetName(u"SHADOWMAP");
  shadow_map->requested_width = width;
  if (shadow_map->depth) {
    shadow_map->depth->Release();
    shadow_map->depth = nullptr;
  }
  // Held in a local until the surface exists. On failure the record's depth stays null, and the
  // map pass then refuses to open.
  auto* depth = new D3DSurface();
  hr = depth->CreateDepthStencilSurface(width, height, D3DFMT_D16, TRUE);
  if (FAILED(hr)) {
    depth->Release();
    return hr;
  }
  depth->name = std::make_unique<std::u16string>(u"SHADOWDEPTH");
  shadow_map->depth = depth;
  return S_OK;
}

HRESULT BeginShadowScene()
{
  IDirect3DDevice9Ex* device = d3d_device();
  ID3DXEffect* effect = shadow_effect();
  if (!device || !effect) return E_FAIL;
  // Must happen before either pass changes a state, since the scene's end writes these values
  // back.
  for (int i = 0; i < 11; ++i) device->GetRenderState(kSceneStates[i], &saved_scene_states[i]);
  effect->SetTechnique(effect->GetTechniqueByName("RenderShadowScene"));
  const D3DXVECTOR3 light(shadow_map->light.Direction.x, shadow_map->light.Direction.y, shadow_map->light.Direction.z);
  // The scene box is passed by reference and comes back widened to contain the eye, so later fits
  // start from the wider box unless it is set anew.
  const ShadowLightMatrices fitted = fit_shadow_light(g_d3d_app->eye, g_d3d_app->look_at, light,
                                                      g_d3d_app->view * g_d3d_app->projection, shadow_map->scene);
  shadow_map->light_view = fitted.view;
  shadow_map->light_projection = fitted.projection;
  // Opens the effect once for both passes; each pass is then begun and ended separately until the
  // scene's end closes it.
  return shadow_map->effect->Begin();
}

HRESULT BeginShadowMapPass()
{
  IDirect3DDevice9Ex* device = d3d_device();
  ID3DXEffect* effect = shadow_effect();
  if (!device || !effect || !shadow_map->texture || !shadow_map->depth) return E_FAIL;
  // An open pass is closed first. Overwriting the saved surfaces would lose their references and
  // the way back to the real target.
  if (saved_targets.open) EndShadowMapPass();
  device->GetViewport(&saved_targets.viewport);
  HRESULT hr = device->GetRenderTarget(0, &saved_targets.target);
  if (SUCCEEDED(hr)) hr = device->GetDepthStencilSurface(&saved_targets.depth);
  if (FAILED(hr)) {
    saved_targets.release();
    return hr;
  }
  // Set only once both surfaces are held, so ending a pass that never opened does nothing to the
  // device.
  saved_targets.open = true;
  D3D_SetRenderTarget(shadow_map->texture);
  device->SetDepthStencilSurface(shadow_map->depth->surface);
  const D3DVIEWPORT9 viewport{0, 0, shadow_map->texture->width, shadow_map->texture->height, 0.0f, 1.0f};
  // Comes after the target change because Direct3D 9 resets the viewport to the full size of a
  // newly set render target.
  D3D_SetViewport(&viewport);
  // Red 0xFF becomes 1.0 in the floating-point map, the same value as the cleared depth, so texels
  // no caster covers hold 1.
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00FFFFFF, 1.0f, 0);
  set_states(device, true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  shadow_map->pass_projection = shadow_map->light_projection;
  effect->SetMatrix("mP", &shadow_map->pass_projection);
  // For casters the light is the camera: the pass view and projection are the fitted ones, not
  // those on the device.
  shadow_map->pass_view = shadow_map->light_view;
  shadow_map->pass_view_projection = shadow_map->light_view * shadow_map->light_projection;
  return effect->BeginPass(0);
}

HRESULT EndShadowMapPass()
{
  IDirect3DDevice9Ex* device = d3d_device();
  // Without an open pass there is nothing saved, and setting null surfaces would disturb the
  // current target.
  if (!device || !saved_targets.open) return E_FAIL;
  device->SetRenderTarget(0, saved_targets.target);
  device->SetDepthStencilSurface(saved_targets.depth);
  // Restored after the target, which would otherwise reset it to the full surface.
  D3D_SetViewport(&saved_targets.viewport);
  // The saved references are dropped before the effect is looked up, so the pass counts as closed
  // even when the effect is gone.
  saved_targets.release();
  ID3DXEffect* effect = shadow_effect();
  return effect ? effect->EndPass() : E_FAIL;
}

HRESULT BeginShadowReceivePass()
{
  IDirect3DDevice9Ex* device = d3d_device();
  ID3DXEffect* effect = shadow_effect();
  if (!device || !effect || !shadow_map->texture) return E_FAIL;
  // Zero times the source plus target times source colour multiplies the picture: a target of 0.8
  // under an output of 0.5 becomes 0.4, and white changes nothing. Depth writes are off because
  // the scene's depth already stands.
  set_states(device, false, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
  effect->SetTexture("ShadowTex", shadow_map->texture->texture);
  effect->SetFloat("TexSize", float(shadow_map->requested_width));
  // Receivers are seen by the real camera, so its view and projection must be on the device before
  // this call.
  device->GetTransform(D3DTS_VIEW, &shadow_map->pass_view);
  const D3DXMATRIX light = shadow_map->light_view * shadow_map->light_projection;
  // Holds no world matrix yet; an object drawn with the light flag replaces it with its own
  // product.
  effect->SetMatrix("mLVP", &light);
  device->GetTransform(D3DTS_PROJECTION, &shadow_map->pass_projection);
  effect->SetMatrix("mP", &shadow_map->pass_projection);
  shadow_map->pass_view_projection = shadow_map->pass_view * shadow_map->pass_projection;
  effect->SetFloat("Bias", shadow_map->bias);
  return effect->BeginPass(1);
}

HRESULT EndShadowReceivePass()
{
  ID3DXEffect* effect = shadow_effect();
  return effect ? effect->EndPass() : E_FAIL;
}

HRESULT EndShadowScene()
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || !shadow_map || !shadow_map->effect) return E_FAIL;
  // Both passes should be ended by now, since the effect itself is closed right after the states
  // are back.
  for (int i = 0; i < 11; ++i) device->SetRenderState(kSceneStates[i], saved_scene_states[i]);
  return shadow_map->effect->End();
}

// Call after the object's world transform is set and before it is drawn. It returns 0 whether or
// not anything was handed over.
int SetShadowObjectMatrices(ShadowMapRecord* record, bool world_view_projection, bool light)
{
  IDirect3DDevice9Ex* device = d3d_device();
  ID3DXEffect* effect = record && record->effect ? record->effect->effect : nullptr;
  if (!device || !effect) return 0;
  D3DXMATRIX world;
  device->GetTransform(D3DTS_WORLD, &world);
  if (light) {
    // World comes first because row vectors are multiplied from the left; another order would move
    // the object in the wrong space.
    const D3DXMATRIX to_light = world * record->light_view * record->light_projection;
    effect->SetMatrix("mLVP", &to_light);
  }
  if (world_view_projection) {
    const D3DXMATRIX wvp = world * record->pass_view_projection;
    effect->SetMatrix("mWVP", &wvp);
  } else {
    // Here the projection is left out, as the effect already received it as "mP" when the pass
    // began.
    const D3DXMATRIX wv = world * record->pass_view;
    effect->SetMatrix("mWV", &wv);
  }
  uint32_t flags = 0;
  D3DXMATRIX texture;
  D3DXMatrixIdentity(&texture);
  // Flags of 0 mean the texture transform is disabled, so the identity is kept rather than a
  // matrix not in use.
  if (SUCCEEDED(device->GetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, &flags)) && flags)
    device->GetTransform(D3DTS_TEXTURE0, &texture);
  effect->SetMatrix("mTex0", &texture);
  // Parameters set between BeginPass and EndPass reach the device only through this call; without
  // it the object would be drawn with the previous one's matrices.
  effect->CommitChanges();
  return 0;
}
