/*
 * Gathers billboards of one kind into shared vertex batches so that many are drawn in few calls.
 * vertex_mgr_add finds or makes the manager in vertex_mgr_table, and hold gives the billboard a
 * slot; for a billboard the manager owns, the returned pointer is good only until drop. Update
 * advances each clock, while Draw fills batch_vertices and calls flush when the texture, depth
 * test or format changes. Dropped slots are nulled and reused, not erased, so indexes stay valid
 * while a loop drops entries.
 */
#include "effects/vertex_mgr.h"

#include <cstddef>

#include <array>

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "effects/effect_table.h"
#include "effects/effect_textures.h"
#include "effects/quad_indices.h"
#include "foundation/log.h"

namespace tobiro::effects {

CVertexMgr* vertex_mgr_table[kBillboardKinds] = {};
uint64_t billboard_draw_calls = 0;

namespace {

// The vertices of the batch being collected, shared by every manager.
alignas(16) std::array<uint8_t, kBatchVertices * 32> batch_vertices;

// A negative time is a start delay still running: the billboard is held but not drawn.
bool draws_in_pass(const CBillboard* b)
{
  return b != nullptr && b->time >= 0.0 && (b->draw_mask & effect_draw_mask) != 0;
}

}  // namespace

CVertexMgr::CVertexMgr(int kind_) : CEffect(kind_, -1, 0xFFFFFFFFu, 0.0, kRegisterAppendIfLow), kind(kind_)
{
  vertex_mgr_table[kind] = this;
}

CVertexMgr::~CVertexMgr()
{
  for (CBillboard* b : entries) {
    if (b == nullptr) continue;
    if (b->flags & kEffectOwnedElsewhere)
      b->flags &= ~kEffectRegistered;
    else
      delete b;
  }
  // The entry may already belong to a newer manager, which must then keep it.
  if (vertex_mgr_table[kind] == this) vertex_mgr_table[kind] = nullptr;
}

void CVertexMgr::hold(CBillboard* b)
{
  // A second slot for the same billboard would have it advanced twice and, if owned here, deleted
  // twice.
  if (b->flags & kEffectRegistered) return;
  if (free_slots.empty()) {
    b->slot = int32_t(entries.size());
    entries.push_back(b);
  } else {
    b->slot = free_slots.back();
    free_slots.pop_back();
    entries[size_t(b->slot)] = b;
  }
  b->flags |= kEffectRegistered;
}

void CVertexMgr::drop(CBillboard* b)
{
  b->flags &= ~kEffectRegistered;
  entries[size_t(b->slot)] = nullptr;
  free_slots.push_back(b->slot);
  if (b->flags & kEffectOwnedElsewhere)
    b->flags |= kEffectUpdated;
  else
    delete b;
}

void CVertexMgr::drop_group(int32_t group)
{
  for (CBillboard* b : entries)
    if (b != nullptr && b->group == group) drop(b);
}

bool CVertexMgr::Update(double dt)
{
  const uint32_t mask = effect_group_mask();
  for (size_t i = 0; i < entries.size(); ++i) {
    CBillboard* b = entries[i];
    if (b == nullptr) continue;
    double step = dt * b->time_scale;
    // The delay runs down even while the group is masked out. A new billboard at -0.010 with a
    // step of 0.016 reaches 0.006; not being marked updated yet, it then gets a step of 0, so its
    // first Update sees 0.006 and no further advance.
    if (b->time < 0.0) {
      b->time += step;
      if (b->time < 0.0) continue;
    }
    if ((b->flags & kEffectUpdated) == 0 || (uint32_t(b->group) & mask) == 0) step = 0.0;
    b->time += step;
    if (b->Update(step))
      b->flags |= kEffectUpdated;
    else
      drop(b);
  }
  return !empty();
}

void CVertexMgr::flush()
{
  if (batch_vertices_ == 0) return;
  if (IDirect3DDevice9Ex* device = d3d_device()) {
    device->SetFVF(batch_fvf_);
    set_effect_texture(batch_texture_);
    device->SetRenderState(D3DRS_ZENABLE, batch_depth_);
    // Four vertices make two triangles, hence half the vertex count: 12 vertices give 6 triangles.
    // The call copies the data, so the buffer can be refilled at once.
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, batch_vertices_, batch_vertices_ / 2, billboard_index_list(),
                                   D3DFMT_INDEX16, batch_vertices.data(), batch_stride_);
  }
  ++billboard_draw_calls;
  batch_vertices_ = 0;
}

bool CVertexMgr::Draw()
{
  if (empty()) return false;
  const ScopedSamplerState address_u(D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  const ScopedSamplerState address_v(D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  const ScopedRenderState depth(D3DRS_ZENABLE, FALSE);
  const ScopedRenderState lighting(D3DRS_LIGHTING, FALSE);
  // Billboards fade through their vertex alpha, so the texture's alpha is
  // multiplied by it here rather than trusting an earlier draw to have left
  // the stage that way.
  const ScopedTextureStageState alpha_op(D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  // World quads arrive already transformed by BuildVertices; any other world matrix would move
  // them a second time.
  if (g_d3d_app != nullptr) {
    D3DXMatrixIdentity(&g_d3d_app->world);
    if (IDirect3DDevice9Ex* device = d3d_device()) device->SetTransform(D3DTS_WORLD, &g_d3d_app->world);
  }

  batch_vertices_ = 0;
  size_t i = 0;
  while (i < entries.size() && !draws_in_pass(entries[i])) ++i;
  if (i < entries.size()) {
    const CBillboard* first = entries[i];
    batch_texture_ = first->texture.get();
    batch_depth_ = first->depth_test;
    batch_fvf_ = first->GetFVF();
    batch_stride_ = first->GetStride();
  }
  for (; i < entries.size(); ++i) {
    CBillboard* b = entries[i];
    if (!draws_in_pass(b)) continue;
    // A billboard added since the last Update has no computed state yet, so a zero step prepares
    // it, and may already end it.
    if ((b->flags & kEffectUpdated) == 0) {
      if (!b->Update(0.0)) {
        drop(b);
        continue;
      }
      b->flags |= kEffectUpdated;
    }
    // Tested before writing, so a full buffer is emptied before the next quad goes in. The stride
    // is not compared: billboards of one kind with equal formats must have equal strides.
    if (b->texture.get() != batch_texture_ || b->depth_test != batch_depth_ || b->GetFVF() != batch_fvf_ ||
        batch_vertices_ >= kBatchVertices) {
      flush();
      batch_texture_ = b->texture.get();
      batch_depth_ = b->depth_test;
      batch_fvf_ = b->GetFVF();
      batch_stride_ = b->GetStride();
    }
    batch_vertices_ += uint32_t(b->BuildVertices(batch_vertices.data() + batch_vertices_ * batch_stride_));
  }
  flush();
  return !empty();
}

CBillboard* vertex_mgr_add(CBillboard* b)
{
  if (b == nullptr) return nullptr;
  if (b->kind < 0 || b->kind >= kBillboardKinds) {
    debug_log("vertex_mgr_add: billboard kind %d is outside 0..15; the billboard is dropped", b->kind);
    if ((b->flags & kEffectOwnedElsewhere) == 0) delete b;
    return nullptr;
  }
  CVertexMgr* manager = vertex_mgr_table[b->kind];
  if (manager == nullptr) manager = new CVertexMgr(b->kind);
  manager->hold(b);
  return b;
}

CBillboard* vertex_mgr_add_textured(const char16_t* name, CBillboard* b)
{
  if (vertex_mgr_add(b) == nullptr) return nullptr;
  load_effect_texture(b->texture, name);
  return b;
}

}  // namespace tobiro::effects
