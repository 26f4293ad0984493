#pragma once
// Texture-stage set-ups shared by the 2D and 3D drawing code.
#include <cstdint>

#include "platform/d3d9.h"

// Stage `stage` multiplies its texture with `with` (D3DTA_DIFFUSE,
// D3DTA_CURRENT, ...), in colour and in alpha alike.
void SetModulateStage(IDirect3DDevice9Ex* device, uint32_t stage, uint32_t with);
