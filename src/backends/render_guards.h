#pragma once
// Scope guards over device states: each reads the state, remembers whether
// the read worked, sets its value, and on leaving writes the old value back
// only when the read worked.
#include <cstdint>
#include <optional>

#include "platform/d3d9.h"

// One saved state of the device: render state, sampler state (sampler 0 unless
// given) or texture-stage state.
struct state_entry {
  enum class kind : uint8_t { render, sampler, stage };
  kind type = kind::render;
  uint32_t unit = 0;
  uint32_t state = 0;
  uint32_t saved = 0;
  bool read_ok = false;

  // Reads the state into `saved`.
  bool read();
  HRESULT write(uint32_t value) const;
  void restore() const
  {
    if (read_ok) write(saved);
  }
};

// What a single-state guard does with the value it is given.
enum class guard_value { caller, fixed, restore_only };

template <D3DRENDERSTATETYPE S>
struct render_guard_rule {
  static constexpr guard_value how = guard_value::caller;
  static constexpr uint32_t fixed = 0;
};
#define RENDER_GUARD_RULE(S, HOW, VALUE)                 \
  template <>                                            \
  struct render_guard_rule<S> {                          \
    static constexpr guard_value how = guard_value::HOW; \
    static constexpr uint32_t fixed = VALUE;             \
  };
RENDER_GUARD_RULE(D3DRS_STENCILPASS, fixed, D3DSTENCILOP_KEEP)
RENDER_GUARD_RULE(D3DRS_STENCILFAIL, fixed, D3DSTENCILOP_KEEP)
RENDER_GUARD_RULE(D3DRS_STENCILFUNC, fixed, D3DCMP_ALWAYS)
RENDER_GUARD_RULE(D3DRS_STENCILWRITEMASK, fixed, 0xFFFFFFFFu)
RENDER_GUARD_RULE(D3DRS_STENCILMASK, fixed, 0xFFFFFFFFu)
RENDER_GUARD_RULE(D3DRS_STENCILREF, restore_only, 0)
RENDER_GUARD_RULE(D3DRS_ALPHABLENDENABLE, fixed, TRUE)
RENDER_GUARD_RULE(D3DRS_BLENDOP, fixed, D3DBLENDOP_ADD)
RENDER_GUARD_RULE(D3DRS_SRCBLEND, fixed, D3DBLEND_SRCALPHA)
RENDER_GUARD_RULE(D3DRS_ZWRITEENABLE, fixed, FALSE)
RENDER_GUARD_RULE(D3DRS_LIGHTING, fixed, FALSE)
#undef RENDER_GUARD_RULE

template <D3DSAMPLERSTATETYPE S>
struct sampler_guard_rule {
  static constexpr guard_value how = guard_value::caller;
};
template <>
struct sampler_guard_rule<D3DSAMP_MAGFILTER> {
  static constexpr guard_value how = guard_value::restore_only;
};
template <>
struct sampler_guard_rule<D3DSAMP_MINFILTER> {
  static constexpr guard_value how = guard_value::restore_only;
};

// The set is made whether or not the read worked; its result is ignored.
template <D3DRENDERSTATETYPE S>
class CRenderStateGuard {
 public:
  explicit CRenderStateGuard(uint32_t value = 0)
  {
    e_.state = S;
    e_.read();
    using rule = render_guard_rule<S>;
    if constexpr (rule::how == guard_value::fixed)
      e_.write(rule::fixed);
    else if constexpr (rule::how == guard_value::caller)
      e_.write(value);
  }
  ~CRenderStateGuard() { e_.restore(); }
  CRenderStateGuard(const CRenderStateGuard&) = delete;
  CRenderStateGuard& operator=(const CRenderStateGuard&) = delete;

 private:
  state_entry e_;
};

template <D3DSAMPLERSTATETYPE S>
class CSamplerStateGuard {
 public:
  explicit CSamplerStateGuard(uint32_t value = 0)
  {
    e_.type = state_entry::kind::sampler;
    e_.state = S;
    e_.read();
    if constexpr (sampler_guard_rule<S>::how == guard_value::caller) e_.write(value);
  }
  ~CSamplerStateGuard() { e_.restore(); }
  CSamplerStateGuard(const CSamplerStateGuard&) = delete;
  CSamplerStateGuard& operator=(const CSamplerStateGuard&) = delete;

 private:
  state_entry e_;
};

// Sets a state only when its current value could be read first: after a
// failed read the guard is inactive (its state id kInactiveState) and
// neither sets nor restores anything, so a device that cannot report a
// state is never left with a value nobody will put back.
class ScopedDeviceState {
 public:
  static constexpr uint32_t kInactiveState = 0x7FFFFFFF;
  ScopedDeviceState(state_entry::kind type, uint32_t state, uint32_t value);
  ~ScopedDeviceState() { e_.restore(); }
  ScopedDeviceState(const ScopedDeviceState&) = delete;
  ScopedDeviceState& operator=(const ScopedDeviceState&) = delete;
  bool active() const { return e_.state != kInactiveState; }
  uint32_t state() const { return e_.state; }

 private:
  state_entry e_;
};

// A render state, a state of sampler 0 and a state of texture stage 0.
class ScopedRenderState : public ScopedDeviceState {
 public:
  ScopedRenderState(D3DRENDERSTATETYPE state, uint32_t value)
      : ScopedDeviceState(state_entry::kind::render, state, value)
  {
  }
};
class ScopedSamplerState : public ScopedDeviceState {
 public:
  ScopedSamplerState(D3DSAMPLERSTATETYPE state, uint32_t value)
      : ScopedDeviceState(state_entry::kind::sampler, state, value)
  {
  }
};
class ScopedTextureStageState : public ScopedDeviceState {
 public:
  ScopedTextureStageState(D3DTEXTURESTAGESTATETYPE state, uint32_t value)
      : ScopedDeviceState(state_entry::kind::stage, state, value)
  {
  }
};

class CFilterGuard {
 public:
  explicit CFilterGuard(uint32_t filter);
  ~CFilterGuard();
  CFilterGuard(const CFilterGuard&) = delete;
  CFilterGuard& operator=(const CFilterGuard&) = delete;

 private:
  state_entry min_, mag_;
};

// The stage-0 texture, saved with a reference and put back.
class texture_guard_t {
 public:
  explicit texture_guard_t(bool unbind);
  ~texture_guard_t();
  texture_guard_t(const texture_guard_t&) = delete;
  texture_guard_t& operator=(const texture_guard_t&) = delete;

 private:
  IDirect3DBaseTexture9* saved_ = nullptr;
  bool read_ok_ = false;
};

// Stream 0, saved with a reference and put back.
class stream_guard_t {
 public:
  explicit stream_guard_t(bool unbind);
  ~stream_guard_t();
  stream_guard_t(const stream_guard_t&) = delete;
  stream_guard_t& operator=(const stream_guard_t&) = delete;

 private:
  IDirect3DVertexBuffer9* buffer_ = nullptr;
  uint32_t offset_ = 0, stride_ = 0;
  bool read_ok_ = false;
};

class index_guard_t {
 public:
  explicit index_guard_t(bool unbind);
  ~index_guard_t();
  index_guard_t(const index_guard_t&) = delete;
  index_guard_t& operator=(const index_guard_t&) = delete;

 private:
  IDirect3DIndexBuffer9* saved_ = nullptr;
  bool read_ok_ = false;
};

class fvf_guard_t {
 public:
  fvf_guard_t();
  ~fvf_guard_t();
  bool read_ok() const { return read_ok_; }
  fvf_guard_t(const fvf_guard_t&) = delete;
  fvf_guard_t& operator=(const fvf_guard_t&) = delete;

 private:
  uint32_t saved_ = 0;
  bool read_ok_ = false;
};

class scissor_rect_guard_t {
 public:
  scissor_rect_guard_t();
  ~scissor_rect_guard_t();
  scissor_rect_guard_t(const scissor_rect_guard_t&) = delete;
  scissor_rect_guard_t& operator=(const scissor_rect_guard_t&) = delete;

 private:
  RECT saved_{};
  bool read_ok_ = false;
};

// The texture reduction divisor; a saved 0 comes back as 1.
class texture_divisor_guard_t {
 public:
  explicit texture_divisor_guard_t(int value);
  ~texture_divisor_guard_t();
  texture_divisor_guard_t(const texture_divisor_guard_t&) = delete;
  texture_divisor_guard_t& operator=(const texture_divisor_guard_t&) = delete;

 private:
  int saved_;
};

// The shared z of 2D quads.
class depth_2d_guard_t {
 public:
  depth_2d_guard_t();
  ~depth_2d_guard_t();
  depth_2d_guard_t(const depth_2d_guard_t&) = delete;
  depth_2d_guard_t& operator=(const depth_2d_guard_t&) = delete;

 private:
  float saved_;
};

// The state every widget and list menu draws in.
class CDrawStateGuard {
 public:
  explicit CDrawStateGuard(bool filtered);
  ~CDrawStateGuard();
  CDrawStateGuard(const CDrawStateGuard&) = delete;
  CDrawStateGuard& operator=(const CDrawStateGuard&) = delete;

 private:
  state_entry states_[23];
  std::optional<CFilterGuard> filter_;
  IDirect3DVertexBuffer9* stream_ = nullptr;
  uint32_t stream_offset_ = 0, stream_stride_ = 0;
  bool stream_ok_ = false;
  IDirect3DIndexBuffer9* indices_ = nullptr;
  bool indices_ok_ = false;
  IDirect3DBaseTexture9* texture_ = nullptr;
  bool texture_ok_ = false;
  uint32_t fvf_ = 0;
  bool fvf_ok_ = false;
  int divisor_ = 1;
};

// Limits drawing to a screen rectangle: by the scissor test where the device
// has it, else by the viewport.
class CClipGuard {
 public:
  explicit CClipGuard(const RECT* rect);
  ~CClipGuard();
  void SetRect(const RECT* rect);
  void Apply();
  CClipGuard(const CClipGuard&) = delete;
  CClipGuard& operator=(const CClipGuard&) = delete;

 private:
  void undo();
  uint32_t saved_test_ = 0;
  bool test_ok_ = false;
  RECT saved_rect_{};
  bool rect_ok_ = false;
  bool scissor_active_ = false;
  D3DVIEWPORT9 saved_viewport_{};
  bool viewport_ok_ = false;
  bool viewport_active_ = false;
  const RECT* rect_ = nullptr;
  bool pending_ = false;
};
