/*
 * Keeps a list of the live effect lights and gives each a device light index when it is applied.
 * The constructor enters a light in the list, and the destructor frees its index before taking it
 * out. An index is held from one apply_effect_lights to the next until it is released or the
 * device refuses the light.
 */
#include "effects/effect_lights.h"

#include <algorithm>
#include <vector>

#include "backends/d3d_app.h"

namespace tobiro::effects {

namespace {

std::vector<effect_light_t*>& live_lights()
{
  // Built at first use, so a light constructed during static initialisation finds the list ready.
  static std::vector<effect_light_t*> lights;
  return lights;
}

bool index_taken(int32_t index)
{
  const auto& lights = live_lights();
  return std::any_of(lights.begin(), lights.end(), [&](const effect_light_t* l) { return l->index == index; });
}

// The first index from 1 up that the device reports disabled (a failed
// query counts as free) and no effect light holds; -1 when all are busy.
int32_t free_index(IDirect3DDevice9Ex* device, uint32_t limit)
{
  // With a limit of 8 this tries 1 to 7; a limit of 0 or 1 leaves none.
  for (int32_t i = 1; uint32_t(i) < limit; ++i) {
    BOOL enabled = FALSE;
    if (SUCCEEDED(device->GetLightEnable(uint32_t(i), &enabled)) && enabled) continue;
    if (!index_taken(i)) return i;
  }
  return -1;
}

}  // namespace

effect_light_t::effect_light_t() { live_lights().push_back(this); }

effect_light_t::~effect_light_t()
{
  effect_light_release(*this);
  auto& lights = live_lights();
  lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

void apply_effect_lights()
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (device == nullptr) return;
  const uint32_t limit = g_d3d_app->caps.MaxActiveLights;
  for (effect_light_t* l : live_lights()) {
    if (l->index < 0) l->index = free_index(device, limit);
    // A light without an index is skipped now and asks again on the next call.
    if (l->index < 0) continue;
    if (FAILED(device->SetLight(uint32_t(l->index), &l->light))) {
      l->index = -1;
      continue;
    }
    if (FAILED(device->LightEnable(uint32_t(l->index), TRUE))) l->index = -1;
  }
}

void effect_light_release(effect_light_t& light)
{
  if (light.index < 0) return;
  if (IDirect3DDevice9Ex* device = d3d_device()) device->LightEnable(uint32_t(light.index), FALSE);
  // The index is given up even when there is no device to disable it on.
  light.index = -1;
}

}  // namespace tobiro::effects
