/*
 * Sets, and for a guard's lifetime saves and restores, the six states that make a texture stage
 * modulate.
 */
#include "backends/texture_stages.h"

namespace {

// The order is shared with the values in SetModulateStage and with saved_ and read_ok_ in the
// guard; change them together.
constexpr D3DTEXTURESTAGESTATETYPE kModulateStates[6] = {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2,
                                                         D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2};

}  // namespace

void SetModulateStage(IDirect3DDevice9Ex* device, uint32_t stage, uint32_t with)
{
  const uint32_t values[6] = {D3DTOP_MODULATE, D3DTA_TEXTURE, with, D3DTOP_MODULATE, D3DTA_TEXTURE, with};
  for (int i = 0; i < 6; ++i) device->SetTextureStageState(stage, kModulateStates[i], values[i]);
}

modulate_stage_guard_t::modulate_stage_guard_t(IDirect3DDevice9Ex* device, uint32_t stage, uint32_t with)
    : device_(device), stage_(stage)
{
  // Must precede SetModulateStage, or the new values would be saved.
  for (int i = 0; i < 6; ++i)
    read_ok_[i] = SUCCEEDED(device_->GetTextureStageState(stage_, kModulateStates[i], &saved_[i]));
  SetModulateStage(device_, stage_, with);
}

modulate_stage_guard_t::~modulate_stage_guard_t()
{
  // A state whose read failed has no known old value and is left as set.
  for (int i = 6; i-- > 0;)
    if (read_ok_[i]) device_->SetTextureStageState(stage_, kModulateStates[i], saved_[i]);
}
