// The held-back work of a determined frame: recorded with every state it
// reads, run in order when the frame turns out to change the screen or
// something else needs the back buffer as drawn.
#include <utility>

#include "platform/d3d9_impl.h"

D3DDeviceImpl::DeferredOp& D3DDeviceImpl::defer_op()
{
  if (deferred_count == deferred.size()) deferred.emplace_back();
  DeferredOp& op = deferred[deferred_count++];
  op.states = *this;
  return op;
}

void D3DDeviceImpl::defer_clear(uint32_t flags, D3DCOLOR color, float z, uint32_t stencil, const RECT& area, bool whole)
{
  DeferredOp& op = defer_op();
  op.clear = true;
  op.clear_flags = flags;
  op.clear_color = color;
  op.clear_z = z;
  op.clear_stencil = stencil;
  op.clear_area = area;
  op.clear_whole = whole;
}

void D3DDeviceImpl::defer_batch()
{
  DeferredOp& op = defer_op();
  op.clear = false;
  op.vertices.swap(batch_vertices);
  op.indices.swap(batch_indices);
  batch_vertices.clear();
  batch_indices.clear();
  op.fvf = batch_fvf;
  op.stride = batch_stride;
  op.mode = batch_mode;
}

void D3DDeviceImpl::swap_states(DeferredOp& op)
{
  std::swap(op.states, static_cast<DrawStates&>(*this));
  op.vertices.swap(batch_vertices);
  op.indices.swap(batch_indices);
  std::swap(op.fvf, batch_fvf);
  std::swap(op.stride, batch_stride);
  std::swap(op.mode, batch_mode);
  // Every cache of what GL was last given is stale either way.
  fbo_dirty = gl_dirty = ffp_dirty = true;
  sampler_dirty = 0xFFFF;
  ++uniform_version;
}

void D3DDeviceImpl::run_deferred()
{
  if (deferred_count == 0) return;
  // The held work was recorded into the back buffer, whatever the target is now.
  IDirect3DSurface9* const target = render_target;
  render_target = back_buffer;
  const FvfLayout live_layout = layout;
  for (size_t i = 0; i < deferred_count; ++i) {
    DeferredOp& op = deferred[i];
    swap_states(op);
    if (op.clear) {
      execute_clear(op.clear_flags, op.clear_color, op.clear_z, op.clear_stencil, op.clear_area, op.clear_whole);
    } else if (fvf_layout(batch_fvf, &layout)) {
      attrib_fvf = 0xFFFFFFFFu;
      draw_batch();
    }
    swap_states(op);
    op.vertices.clear();
    op.indices.clear();
  }
  deferred_count = 0;
  render_target = target;
  layout = live_layout;
  attrib_fvf = 0xFFFFFFFFu;
}

void D3DDeviceImpl::frame_opened()
{
  if (frame_kind == FrameKind::determined) run_deferred();
  frame_kind = FrameKind::open;
}

void D3DDeviceImpl::content_changing(const IDirect3DBaseTexture9* texture)
{
  touch();
  if (frame_kind == FrameKind::determined) {
    for (size_t i = 0; i < deferred_count; ++i) {
      if (deferred[i].clear) continue;
      for (const IDirect3DBaseTexture9* bound : deferred[i].states.textures)
        if (bound == texture) return frame_opened();
    }
  }
  frame_changed = true;
}
