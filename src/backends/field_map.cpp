#include "backends/field_map.h"

#include <string>

#include "backends/d3d_app.h"
#include "backends/field_passes.h"

field_scene_callback_t scene_callback;

CFieldMap::~CFieldMap() { delete floor; }

int32_t CFieldMap::Release()
{
  const int32_t left = --refs;
  if (left == 0) delete this;
  return left;
}

HRESULT CFieldMap::Load(const char16_t* model_path, SFieldSetting* settings)
{
  if (!model_path) return E_INVALIDARG;
  delete floor;
  floor = new CModel();
  const HRESULT hr = floor->Load(model_path, this, nullptr, false, 0);
  if (FAILED(hr)) return hr;
  std::u16string text = model_path;
  const size_t dot = text.find_last_of(u'.');
  const size_t slash = text.find_last_of(u"\\/");
  if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash)) text.erase(dot);
  text += u"_env.txt";
  if (settings) settings->Load(text);
  return S_OK;
}

void CFieldMap::Update(double dt) { field_update(dt, this); }

void CFieldMap::Render(const SFieldSetting& live, uint32_t, uint32_t)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, live.bg_color | 0xFF000000u, 1.0f, 0);
  field_draw_pass(1, kAllDrawLevels, ~0u, this);
  for (const int32_t step : kFieldSceneSteps)
    if (scene_callback.fn) scene_callback.fn(step, 0, scene_callback.context);
}
