#pragma once
// The field renderer as the layers below it reach it. The renderer itself
// (field maps, their loading, the frame and its passes) sits above the cores;
// the 3D layer of a core makes, advances, draws and drops its field map
// through these entries, which the renderer fills in when the program starts.
// Until then they are empty and a core's 3D layer draws without a field.
#include <cstdint>

class CFieldMap;
struct SFieldSetting;

// Called after certain passes with the pass, the pass mask and the map; 0
// ends the run of passes.
using field_pass_hook_fn = int (*)(int32_t pass, uint32_t mask, CFieldMap* map, void* context);
struct field_pass_hook_t {
  field_pass_hook_fn fn = nullptr;
  void* context = nullptr;
};
// Set by the owner of the scene; the first field map made resets it.
extern field_pass_hook_t field_pass_hook;

struct field_renderer_entries_t {
  CFieldMap* (*create)() = nullptr;
  void (*release)(CFieldMap* map) = nullptr;
  void (*update)(CFieldMap* map, double dt) = nullptr;
  // Draws one frame into the current render target; null settings: the
  // last ones given.
  void (*render)(CFieldMap* map, const SFieldSetting* settings) = nullptr;
};
extern field_renderer_entries_t field_renderer;
