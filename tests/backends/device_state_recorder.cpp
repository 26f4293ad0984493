/*
 * Takes a snapshot of the device's render, sampler and stage states, then has the device log its
 * state calls into calls_. left_changed compares the states that were set with that snapshot. The
 * reads behind both go through read, which switches logging off for their duration.
 */
#include "device_state_recorder.h"

#include <algorithm>

#include "backends/d3d_app.h"

namespace {

using kind = d3d9_state_call::kind;

// Leaves out the value and the set flag, so a logged call matches its snapshot entry whatever it
// wrote.
bool same_state(const d3d9_state_call& a, const d3d9_state_call& b)
{
  return a.type == b.type && a.unit == b.unit && a.state == b.state;
}

}  // namespace

unsigned device_state_recorder::read(kind type, unsigned unit, unsigned state) const
{
  IDirect3DDevice9Ex* device = d3d_device();
  uint32_t value = 0;
  if (device == nullptr) return 0;
  d3d9_log_state_calls(nullptr);
  switch (type) {
    case kind::render:
      device->GetRenderState(D3DRENDERSTATETYPE(state), &value);
      break;
    case kind::sampler:
      device->GetSamplerState(unit, D3DSAMPLERSTATETYPE(state), &value);
      break;
    case kind::stage:
      device->GetTextureStageState(unit, D3DTEXTURESTAGESTATETYPE(state), &value);
      break;
  }
  // Goes back to log_, which is still null while the constructor takes its snapshot, so logging
  // stays off until that is complete.
  d3d9_log_state_calls(log_);
  return value;
}

device_state_recorder::device_state_recorder()
{
  for (unsigned s = 0; s < D3D_RENDER_STATE_COUNT; ++s)
    start_.push_back({kind::render, false, 0, s, read(kind::render, 0, s)});
  for (unsigned u = 0; u < D3D_MAX_SAMPLERS; ++u)
    for (unsigned s = 0; s < D3D_SAMPLER_STATE_COUNT; ++s)
      start_.push_back({kind::sampler, false, u, s, read(kind::sampler, u, s)});
  for (unsigned u = 0; u < D3D_MAX_STAGES; ++u)
    for (unsigned s = 0; s < D3D_STAGE_STATE_COUNT; ++s)
      start_.push_back({kind::stage, false, u, s, read(kind::stage, u, s)});
  log_ = &calls_;
  d3d9_log_state_calls(log_);
}

// The log pointer leads into calls_, which is about to be destroyed. This also stops the logging
// of any other recorder alive, so use one at a time.
device_state_recorder::~device_state_recorder() { d3d9_log_state_calls(nullptr); }

bool device_state_recorder::was_set(kind type, unsigned unit, unsigned state, unsigned value) const
{
  // The true asks for a set call; a read that returned the same value does not count.
  const d3d9_state_call wanted{type, true, unit, state, value};
  return std::find(calls_.begin(), calls_.end(), wanted) != calls_.end();
}

std::vector<d3d9_state_call> device_state_recorder::left_changed() const
{
  std::vector<d3d9_state_call> changed;
  const std::vector<d3d9_state_call> calls = calls_;
  for (const d3d9_state_call& call : calls) {
    if (!call.set) continue;
    // Reports a state once however often it was set. If it starts at 1 and is set to 2 and then 3,
    // there is one entry with 3; if it is set back to 1, there is none.
    if (std::any_of(changed.begin(), changed.end(), [&](const d3d9_state_call& c) { return same_state(c, call); }))
      continue;
    const auto start =
        std::find_if(start_.begin(), start_.end(), [&](const d3d9_state_call& c) { return same_state(c, call); });
    const unsigned now = read(call.type, call.unit, call.state);
    if (start != start_.end() && start->value != now) changed.push_back({call.type, true, call.unit, call.state, now});
  }
  return changed;
}
