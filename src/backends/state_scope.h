#pragma once
// Several device states changed for one scope: each is read before it is
// set, and those whose read worked are put back, newest first, when the
// scope ends.
#include "backends/render_guards.h"
#include "foundation/held_stack.h"

class state_scope_t {
 public:
  state_scope_t() = default;
  ~state_scope_t()
  {
    while (!saved_.empty()) saved_.pop().restore();
  }
  state_scope_t(const state_scope_t&) = delete;
  state_scope_t& operator=(const state_scope_t&) = delete;

  void render(D3DRENDERSTATETYPE state, uint32_t value) { set(state_entry::kind::render, 0, state, value); }
  void sampler(uint32_t unit, D3DSAMPLERSTATETYPE state, uint32_t value)
  {
    set(state_entry::kind::sampler, unit, state, value);
  }
  void stage(uint32_t unit, D3DTEXTURESTAGESTATETYPE state, uint32_t value)
  {
    set(state_entry::kind::stage, unit, state, value);
  }

 private:
  void set(state_entry::kind type, uint32_t unit, uint32_t state, uint32_t value)
  {
    state_entry e;
    e.type = type;
    e.unit = unit;
    e.state = state;
    e.read();
    e.write(value);
    saved_.push(e);
  }

  // A scope sets a handful of states around each draw: they stay off the heap.
  held_stack<state_entry, 8> saved_;
};

// Blending for drawing into a texture that is later laid over the screen:
// colour blends as it would on the screen, and alpha gathers coverage, so
// the texture holds colour times alpha and lays over the screen as what was
// drawn into it would have.
inline void set_coverage_blend(state_scope_t& states)
{
  states.render(D3DRS_ALPHABLENDENABLE, TRUE);
  states.render(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  states.render(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  states.render(D3DRS_SEPARATEALPHABLENDENABLE, TRUE);
  states.render(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
  states.render(D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA);
}
