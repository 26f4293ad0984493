#include "backends/texture_stages.h"

void SetModulateStage(IDirect3DDevice9Ex* device, uint32_t stage, uint32_t with)
{
  device->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(stage, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(stage, D3DTSS_COLORARG2, with);
  device->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetTextureStageState(stage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(stage, D3DTSS_ALPHAARG2, with);
}
