/*
 * Draws the gathered shadow geometry in two layers: the list walk sets the blend and depth states
 * the batches share and puts the earlier blend and world transform back, while a batch binds its
 * own texture and vertex format. Depth is tested but not written, so shadows hide behind nearer
 * geometry without occluding what is drawn later. A batch's draw also moves its generation on,
 * which tells users to add their geometry again.
 */
#include "runtime/round_shadow.h"

#include <cmath>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/render_state.h"
#include "backends/state_scope.h"

namespace tobiro::core {

namespace {

float render_float(IDirect3DDevice9Ex* device, D3DRENDERSTATETYPE state)
{
  uint32_t bits = 0;
  device->GetRenderState(state, &bits);
  return state_float(bits);
}

}  // namespace

void SHADOW::draw_all(list_t& list, const render::render_pass_t& pass)
{
  graphic::blend_guard_t blend;
  std::shared_ptr<graphic::raw_blend_t> previous;
  const bool captured = graphic::raw_blend_t::capture(previous);
  graphic::raw_blend_ex_t::preset(3)->apply();
  graphic::raw_blend_t::preset(6)->apply();
  {
    state_scope_t states;
    states.render(D3DRS_ALPHABLENDENABLE, TRUE);
    states.render(D3DRS_ALPHATESTENABLE, FALSE);
    states.render(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    states.render(D3DRS_ZENABLE, TRUE);
    states.render(D3DRS_ZWRITEENABLE, FALSE);
    states.render(D3DRS_LIGHTING, FALSE);
    states.sampler(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    const D3DXMATRIX world = g_d3d_app ? g_d3d_app->world : D3DXMATRIX();
    for (size_t i = 0; i < list.size();) {
      std::shared_ptr<shadow_t> batch = list[i].lock();
      if (!batch) {
        // The index stays put so that the entry moved in from the back is examined next; a removal
        // therefore changes the list's order.
        list[i] = list.back();
        list.pop_back();
        continue;
      }
      batch->draw(pass);
      ++i;
    }
    if (g_d3d_app) D3D_SetTransform(D3DTS_WORLD, &world);
  }
  if (captured) previous->apply();
}

uint32_t ROUND_SHADOW::faded_alpha(uint32_t alpha, float distance, float fog_start, float fog_end)
{
  // With alpha 200 and fog from 10 to 30, distance 20 gives 100, distance 5 computes 250 and is
  // capped at 200, and distance 40 goes negative and gives 0. The negated test below also turns a
  // NaN into 0.
  const float rounded = std::trunc(float(alpha) * (fog_end - distance) / (fog_end - fog_start) + 0.5f);
  if (!(rounded >= 0.0f)) return 0;
  return rounded > float(alpha) ? alpha : uint32_t(rounded);
}

void ROUND_SHADOW::shadow_t::draw(const render::render_pass_t& pass)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!indices.empty() && last_drawn_frame != int32_t(pass.frame) && device) {
    last_drawn_frame = int32_t(pass.frame);
    uint32_t fvf = 0;
    const bool fvf_read = SUCCEEDED(device->GetFVF(&fvf));
    texture_guard_t stage0(false);
    device->SetFVF(graphic::kTexturedVertexFvf);
    device->SetTexture(0, texture ? texture.get()->texture : nullptr);
    uint32_t vertex_mode = D3DFOG_NONE;
    device->GetRenderState(D3DRS_FOGVERTEXMODE, &vertex_mode);
    const float start = render_float(device, D3DRS_FOGSTART), end = render_float(device, D3DRS_FOGEND);
    const graphic::textured_vertex_t* drawn = vertices.data();
    // Declared outside the branch so that fog stays off until the draw call has been made.
    state_scope_t fog;
    if (pass.fog && vertex_mode == D3DFOG_LINEAR && start < end) {
      // The draw call reads straight from this member, so it must stay unchanged until then.
      faded = vertices;
      const D3DXVECTOR3 eye = g_d3d_app->eye;
      for (graphic::textured_vertex_t& v : faded) {
        const D3DXVECTOR3 to(v.x - eye.x, v.y - eye.y, v.z - eye.z);
        const uint32_t alpha = faded_alpha(v.diffuse >> 24, D3DXVec3Length(&to), start, end);
        v.diffuse = (v.diffuse & 0x00FFFFFFu) | (alpha << 24);
      }
      fog.render(D3DRS_FOGENABLE, FALSE);
      drawn = faded.data();
    }
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, uint32_t(vertices.size()), uint32_t(indices.size() / 3),
                                   indices.data(), D3DFMT_INDEX16, drawn, sizeof(graphic::textured_vertex_t));
    if (fvf_read) device->SetFVF(fvf);
  }
  vertices.clear();
  indices.clear();
  ++generation;
}

}  // namespace tobiro::core
