#pragma once
// The field renderer as the layers below it reach it. The renderer itself
// (field maps, their loading, the frame and its passes) sits above the cores;
// the 3D layer of a core makes, advances, draws and drops its field map
// through this interface, which the program installs when it starts. Until
// then the null renderer makes no field map and a core's 3D layer draws
// without a field.
#include <cstdint>

#include "foundation/service_slot.h"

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

class field_renderer_t {
 public:
  virtual ~field_renderer_t() = default;
  // A new field map; null when none can be made.
  virtual CFieldMap* create() = 0;
  // The calls below take only maps that create made.
  virtual void release(CFieldMap* map) = 0;
  virtual void update(CFieldMap* map, double dt) = 0;
  // Draws one frame into the current render target; null settings: the
  // last ones given.
  virtual void render(CFieldMap* map, const SFieldSetting* settings) = 0;
};

class null_field_renderer_t : public field_renderer_t {
 public:
  CFieldMap* create() override { return nullptr; }
  void release(CFieldMap*) override {}
  void update(CFieldMap*, double) override {}
  void render(CFieldMap*, const SFieldSetting*) override {}
};

service_slot<field_renderer_t>& field_renderer();
