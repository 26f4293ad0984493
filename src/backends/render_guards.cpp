/*
 * Scoped guards that save Direct3D 9 device state when built and put it back when destroyed. Each
 * saved value has a success flag, and a value that could not be read is not written back. The
 * device is fetched anew in every step and may be null, in which case the device calls are
 * skipped. Guards on the same state must end in the reverse order of their start, or an outer
 * value is overwritten by an inner one.
 */
#include "backends/render_guards.h"

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"

bool state_entry::read()
{
  IDirect3DDevice9Ex* dev = d3d_device();
  // Cleared first, so a failed or skipped read never leaves an old success behind.
  read_ok = false;
  if (!dev) return false;
  HRESULT hr;
  switch (type) {
    case kind::render:
      hr = dev->GetRenderState(state, &saved);
      break;
    case kind::sampler:
      hr = dev->GetSamplerState(unit, state, &saved);
      break;
    default:
      hr = dev->GetTextureStageState(unit, state, &saved);
      break;
  }
  read_ok = SUCCEEDED(hr);
  return read_ok;
}

HRESULT state_entry::write(uint32_t value) const
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return E_FAIL;
  switch (type) {
    case kind::render:
      return dev->SetRenderState(state, value);
    case kind::sampler:
      return dev->SetSamplerState(unit, state, value);
    default:
      return dev->SetTextureStageState(unit, state, value);
  }
}

ScopedDeviceState::ScopedDeviceState(state_entry::kind type, uint32_t state, uint32_t value)
{
  e_.type = type;
  e_.state = state;
  // A state that cannot be read is not changed either, since its old value could not be put back;
  // the entry is marked inactive instead.
  if (e_.read())
    e_.write(value);
  else
    e_.state = kInactiveState;
}

// Sets the minifying and magnifying filters to the same value. Unlike ScopedDeviceState, it writes
// even when the read failed.
CFilterGuard::CFilterGuard(uint32_t filter)
{
  min_.type = mag_.type = state_entry::kind::sampler;
  min_.state = D3DSAMP_MINFILTER;
  mag_.state = D3DSAMP_MAGFILTER;
  min_.read();
  min_.write(filter);
  mag_.read();
  mag_.write(filter);
}

CFilterGuard::~CFilterGuard()
{
  mag_.restore();
  min_.restore();
}

texture_guard_t::texture_guard_t(bool unbind)
{
  if (IDirect3DDevice9Ex* dev = d3d_device()) {
    // GetTexture adds a reference to the texture it returns, which the destructor has to release.
    // The flag separates an empty stage, restored as null, from a failed read.
    read_ok_ = SUCCEEDED(dev->GetTexture(0, &saved_));
    if (unbind) dev->SetTexture(0, nullptr);
  }
}

texture_guard_t::~texture_guard_t()
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (dev && read_ok_) dev->SetTexture(0, saved_);
  // Released after rebinding, when the device holds its own reference, and released even if the
  // device is gone.
  d3d_release(saved_);
}

stream_guard_t::stream_guard_t(bool unbind)
{
  if (IDirect3DDevice9Ex* dev = d3d_device()) {
    // The returned buffer carries a reference; offset and stride are saved too, because binding a
    // stream replaces all three.
    read_ok_ = SUCCEEDED(dev->GetStreamSource(0, &buffer_, &offset_, &stride_));
    if (unbind) dev->SetStreamSource(0, nullptr, 0, 0);
  }
}

stream_guard_t::~stream_guard_t()
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (dev && read_ok_) dev->SetStreamSource(0, buffer_, offset_, stride_);
  d3d_release(buffer_);
}

index_guard_t::index_guard_t(bool unbind)
{
  if (IDirect3DDevice9Ex* dev = d3d_device()) {
    // As with the texture, the index buffer comes with a reference that the destructor gives back.
    read_ok_ = SUCCEEDED(dev->GetIndices(&saved_));
    if (unbind) dev->SetIndices(nullptr);
  }
}

index_guard_t::~index_guard_t()
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (dev && read_ok_) dev->SetIndices(saved_);
  d3d_release(saved_);
}

// Saves without changing anything; the code inside the scope sets its own vertex format.
fvf_guard_t::fvf_guard_t()
{
  if (IDirect3DDevice9Ex* dev = d3d_device()) read_ok_ = SUCCEEDED(dev->GetFVF(&saved_));
}

fvf_guard_t::~fvf_guard_t()
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (dev && read_ok_) dev->SetFVF(saved_);
}

// Covers the rectangle alone; whether the scissor test is on is a separate render state.
scissor_rect_guard_t::scissor_rect_guard_t()
{
  if (IDirect3DDevice9Ex* dev = d3d_device()) read_ok_ = SUCCEEDED(dev->GetScissorRect(&saved_));
}

scissor_rect_guard_t::~scissor_rect_guard_t()
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (dev && read_ok_) dev->SetScissorRect(&saved_);
}

// The initializer saves the old divisor before the body overwrites it.
texture_divisor_guard_t::texture_divisor_guard_t(int value) : saved_(texture_reduction_divisor)
{
  texture_reduction_divisor = value;
}

// A saved 0 comes back as 1, so the guard never leaves a zero divisor behind.
texture_divisor_guard_t::~texture_divisor_guard_t() { texture_reduction_divisor = saved_ ? saved_ : 1; }

// Only saves the depth; the scope changes the global itself.
depth_2d_guard_t::depth_2d_guard_t() : saved_(d3d_2d_depth) {}
depth_2d_guard_t::~depth_2d_guard_t() { d3d_2d_depth = saved_; }

namespace {

struct draw_row {
  state_entry::kind type;
  uint32_t state;
  uint32_t value;
};

// The state for 2D drawing: source-alpha blending, no lighting, and a depth test that lets every
// pixel pass and writes no depth. CDrawStateGuard repeats the count 23 in both of its loops, so a
// new row has to change them too.
const draw_row kDrawRows[23] = {
    {state_entry::kind::render, D3DRS_CULLMODE, D3DCULL_CCW},
    {state_entry::kind::render, D3DRS_LIGHTING, FALSE},
    {state_entry::kind::render, D3DRS_ZENABLE, TRUE},
    {state_entry::kind::render, D3DRS_ZWRITEENABLE, FALSE},
    {state_entry::kind::render, D3DRS_ZFUNC, D3DCMP_ALWAYS},
    {state_entry::kind::render, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {state_entry::kind::render, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {state_entry::kind::render, D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {state_entry::kind::render, D3DRS_ALPHABLENDENABLE, TRUE},
    {state_entry::kind::render, D3DRS_ALPHATESTENABLE, FALSE},
    {state_entry::kind::render, D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
    {state_entry::kind::render, D3DRS_ALPHAREF, 0},
    {state_entry::kind::render, D3DRS_SCISSORTESTENABLE, FALSE},
    {state_entry::kind::render, D3DRS_STENCILENABLE, FALSE},
    {state_entry::kind::render, D3DRS_STENCILREF, 0},
    {state_entry::kind::render, D3DRS_STENCILMASK, 0xFFFFFFFFu},
    {state_entry::kind::render, D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu},
    {state_entry::kind::render, D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {state_entry::kind::render, D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {state_entry::kind::render, D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {state_entry::kind::render, D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {state_entry::kind::sampler, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP},
    {state_entry::kind::sampler, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP},
};

}  // namespace

// Saves and sets the table's states, then the filters, and then saves the bindings. Stream and
// indices are unbound, while the texture and vertex format stay in force until the scope changes
// them.
CDrawStateGuard::CDrawStateGuard(bool filtered)
{
  for (size_t i = 0; i < 23; ++i) {
    states_[i].type = kDrawRows[i].type;
    states_[i].state = kDrawRows[i].state;
    states_[i].read();
    states_[i].write(kDrawRows[i].value);
  }
  filter_.emplace(filtered ? D3DTEXF_LINEAR : D3DTEXF_POINT);
  if (IDirect3DDevice9Ex* dev = d3d_device()) {
    stream_ok_ = SUCCEEDED(dev->GetStreamSource(0, &stream_, &stream_offset_, &stream_stride_));
    dev->SetStreamSource(0, nullptr, 0, 0);
    indices_ok_ = SUCCEEDED(dev->GetIndices(&indices_));
    dev->SetIndices(nullptr);
    texture_ok_ = SUCCEEDED(dev->GetTexture(0, &texture_));
    fvf_ok_ = SUCCEEDED(dev->GetFVF(&fvf_));
  }
  divisor_ = texture_reduction_divisor;
  // Drawing inside the scope uses no texture reduction.
  texture_reduction_divisor = 1;
}

// Undoes the constructor's steps in exactly the reverse order.
CDrawStateGuard::~CDrawStateGuard()
{
  texture_reduction_divisor = divisor_ ? divisor_ : 1;
  IDirect3DDevice9Ex* dev = d3d_device();
  if (dev && fvf_ok_) dev->SetFVF(fvf_);
  if (dev && texture_ok_) dev->SetTexture(0, texture_);
  d3d_release(texture_);
  if (dev && indices_ok_) dev->SetIndices(indices_);
  d3d_release(indices_);
  if (dev && stream_ok_) dev->SetStreamSource(0, stream_, stream_offset_, stream_stride_);
  d3d_release(stream_);
  // Reset by hand so the filters are restored here, before the table's states, and not after this
  // body when the members are destroyed.
  filter_.reset();
  // Counts from 22 down to 0; testing before the decrement keeps the unsigned index from wrapping
  // inside the loop.
  for (size_t i = 23; i-- > 0;) states_[i].restore();
}

// Limits drawing to a rectangle, by the scissor test where the device has one and otherwise by the
// viewport. The old values are read once here and serve every later SetRect. The rectangle is kept
// as a pointer, so it must be valid when Apply reads it.
CClipGuard::CClipGuard(const RECT* rect) : rect_(rect)
{
  if (IDirect3DDevice9Ex* dev = d3d_device()) {
    if (g_d3d_app->caps.RasterCaps & D3DPRASTERCAPS_SCISSORTEST) {
      test_ok_ = SUCCEEDED(dev->GetRenderState(D3DRS_SCISSORTESTENABLE, &saved_test_));
      rect_ok_ = SUCCEEDED(dev->GetScissorRect(&saved_rect_));
    }
    viewport_ok_ = SUCCEEDED(dev->GetViewport(&saved_viewport_));
  }
  pending_ = true;
  Apply();
}

CClipGuard::~CClipGuard() { undo(); }

// Writes back whatever was saved, whether or not a clip is active, so calling it repeatedly does
// no harm.
void CClipGuard::undo()
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return;
  if (rect_ok_) dev->SetScissorRect(&saved_rect_);
  if (test_ok_) dev->SetRenderState(D3DRS_SCISSORTESTENABLE, saved_test_);
  if (viewport_ok_) dev->SetViewport(&saved_viewport_);
}

void CClipGuard::SetRect(const RECT* rect)
{
  // Returns to the saved state first, so a null rectangle simply ends the clipping and a new one
  // does not build on the old.
  undo();
  scissor_active_ = viewport_active_ = false;
  rect_ = rect;
  pending_ = true;
  Apply();
}

void CClipGuard::Apply()
{
  // One application per rectangle: further calls do nothing until SetRect marks a new one.
  if (!pending_) return;
  pending_ = false;
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev || !rect_) return;
  // rect_ok_ stays false on a device without scissor support, which leads to the viewport below;
  // so does a failure of either call.
  if (rect_ok_ && SUCCEEDED(dev->SetScissorRect(rect_)) &&
      SUCCEEDED(dev->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE))) {
    scissor_active_ = true;
    if (viewport_active_) {
      if (viewport_ok_) dev->SetViewport(&saved_viewport_);
      viewport_active_ = false;
    }
    return;
  }
  if (!viewport_ok_) return;
  // The viewport takes a size instead of a far corner: left 10 and right 110 give a width of 100.
  // Unlike a scissor rectangle, it also changes where transformed vertices land.
  const D3DVIEWPORT9 vp{uint32_t(rect_->left),
                        uint32_t(rect_->top),
                        uint32_t(rect_->right - rect_->left),
                        uint32_t(rect_->bottom - rect_->top),
                        0.0f,
                        1000.0f};
  if (SUCCEEDED(dev->SetViewport(&vp))) {
    viewport_active_ = true;
    if (scissor_active_) {
      if (rect_ok_) dev->SetScissorRect(&saved_rect_);
      if (test_ok_) dev->SetRenderState(D3DRS_SCISSORTESTENABLE, saved_test_);
      scissor_active_ = false;
    }
  }
}
