/*
 * Puts stage 0 alpha in modulate mode for the guard's lifetime: the constructor reads each of the
 * three states before writing it, and the destructor restores them in reverse order.
 */
#include "menu_toolkit/texture_alpha_guard.h"

namespace menu2 {

namespace {
state_entry stage0(uint32_t state, uint32_t value)
{
  state_entry e;
  e.type = state_entry::kind::stage;
  e.state = state;
  e.read();
  e.write(value);
  return e;
}
}  // namespace

texture_alpha_guard_t::texture_alpha_guard_t()
    : op_(stage0(D3DTSS_ALPHAOP, D3DTOP_MODULATE)),
      arg1_(stage0(D3DTSS_ALPHAARG1, D3DTA_TEXTURE)),
      arg2_(stage0(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE))
{
}

texture_alpha_guard_t::~texture_alpha_guard_t()
{
  arg2_.restore();
  arg1_.restore();
  op_.restore();
}

}  // namespace menu2
