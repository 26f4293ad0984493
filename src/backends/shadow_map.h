#pragma once
// The field's real-time shadows: the scene is drawn once from the light into
// a floating-point map with its own depth buffer, then a second time with a
// multiplying blend that darkens what lies in shadow. The field map owns the
// record and draws the casters and receivers between the calls:
// BeginShadowScene, BeginShadowMapPass, casters, EndShadowMapPass,
// BeginShadowReceivePass, receivers, EndShadowReceivePass, EndShadowScene.
#include <cstdint>

#include "backends/shadow_focus.h"
#include "platform/d3d9.h"

class D3DTexture;
class D3DSurface;
class D3DEffect;

struct ShadowMapRecord {
  ShadowMapRecord();
  ~ShadowMapRecord();
  ShadowMapRecord(const ShadowMapRecord&) = delete;
  ShadowMapRecord& operator=(const ShadowMapRecord&) = delete;

  D3DTexture* texture = nullptr;  // "SHADOWMAP"
  D3DSurface* depth = nullptr;    // "SHADOWDEPTH"
  // Its technique "RenderShadowScene" draws both passes. The record holds a
  // reference.
  D3DEffect* effect = nullptr;
  float strength = 0.7f;  // receivers hand 1 - shadow factor × strength as "LightAmbient"
  float bias = 0.01f;
  D3DLIGHT9 light{};  // only the direction is used
  ShadowSceneBox scene{{0, 0, 0}, {0, 0, 0}};
  D3DXMATRIX light_projection;
  D3DXMATRIX light_view;
  D3DXMATRIX pass_view;
  D3DXMATRIX pass_projection;
  D3DXMATRIX pass_view_projection;
  uint32_t requested_width = 0;
};

// The one record, made by the field map while shadows are on.
extern ShadowMapRecord* shadow_map;

// (Re)creates the map's targets: R16F where the device renders to it, else
// R32F, with a D16 depth surface of the same size.
HRESULT CreateShadowMap(uint32_t width, uint32_t height);
HRESULT BeginShadowScene();
HRESULT BeginShadowMapPass();
HRESULT EndShadowMapPass();
HRESULT BeginShadowReceivePass();
HRESULT EndShadowReceivePass();
HRESULT EndShadowScene();
// Hands the drawn object's matrices to the effect.
int SetShadowObjectMatrices(ShadowMapRecord* record, bool world_view_projection, bool light);
