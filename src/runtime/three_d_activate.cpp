// Attaching a core's 3D layer to the core: its node lists, its overlay and
// the process the effect filter looks at.
#include <cstring>

#include "runtime/core.h"
#include "runtime/three_d.h"
#include "shell/process.h"

namespace tobiro::core {

namespace {

// True when the core's process exists but the scenario ("Script") is on top.
bool under_script(const core_t& core)
{
  CProcess* top = CProcess::Top();
  return core.process && top && top != core.process && top->Name() == "Script";
}

}  // namespace

void has_3d_t::activate(core_t& core)
{
  owner = &core;
  impl->owner = &core;
  impl->owner_under_script = &under_script;
  core.advancers.add(impl);
  core.inputters.add(impl);
  if (core.debug) core.debug->impl->text->add_supplier(impl);
}

}  // namespace tobiro::core
