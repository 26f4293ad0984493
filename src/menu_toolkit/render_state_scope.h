#pragma once
// One render state set for a scope and put back after it, whatever fixed
// value the state's guard rule gives elsewhere.
#include "backends/render_guards.h"

namespace menu2 {

class CRenderStateScope {
 public:
  CRenderStateScope(D3DRENDERSTATETYPE state, std::uint32_t value)
  {
    entry_.state = state;
    entry_.read();
    entry_.write(value);
  }
  ~CRenderStateScope() { entry_.restore(); }
  CRenderStateScope(const CRenderStateScope&) = delete;
  CRenderStateScope& operator=(const CRenderStateScope&) = delete;

 private:
  state_entry entry_;
};

}  // namespace menu2
