#pragma once
// The device's shader versions, as the game's device service reports them,
// for tests whose drawing takes the shader paths.
#include "backends/d3d_app.h"
#include "shell/null_services.h"

struct shader_device_service : null_device_service {
  bool shader_versions(uint32_t& vertex, uint32_t& pixel) override
  {
    if (!g_d3d_app) return false;
    vertex = g_d3d_app->caps.VertexShaderVersion;
    pixel = g_d3d_app->caps.PixelShaderVersion;
    return true;
  }
};
