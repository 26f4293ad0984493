#pragma once
// A device with a camera at (0, 0, -10) looking at the origin, an empty
// effect table, and helpers to put up plain billboards.
#include <gtest/gtest.h>

#include "backends/d3d_fixture.h"
#include "effects/billboard.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "effects/vertex_mgr.h"
#include "runtime/effect_system.h"

class BillboardTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    tobiro::effects::clear_all_effects();
    tobiro::core::effect_switches = {};
    const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
    D3D_SetPerspective(0.785398f, 1280.0f / 720.0f, 1.0f, 100.0f);
    const D3DVIEWPORT9 viewport{0, 0, 1280, 720, 0.0f, 1.0f};
    D3D_SetViewport(&viewport);
    dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }
  void TearDown() override
  {
    tobiro::effects::clear_all_effects();
    tobiro::effects::CEffectView::End();
    D3DFixture::TearDown();
  }

  // A billboard of `kind` at p, half size 1, handed to its manager.
  static tobiro::effects::CBillboard* put(int kind, const D3DXVECTOR3& p, uint32_t argb = 0xFFFFFFFFu,
                                          double lifetime = 10.0)
  {
    tobiro::effects::BillboardParam param;
    tobiro::effects::make_billboard_param(param, p, 1.0f, 1.0f, argb, tobiro::effects::uv_rect_t{}, 0.0f);
    return tobiro::effects::vertex_mgr_add(new tobiro::effects::CBillboard(lifetime, param, kind));
  }
  // One frame: update, then the layer drawn; the draw calls it made.
  static uint64_t frame(int layer, double dt = 0.0)
  {
    tobiro::effects::update_all_effects(dt);
    const uint64_t before = tobiro::effects::billboard_draw_calls;
    tobiro::effects::draw_effect_layer(layer, 0xFFFFFFFFu);
    return tobiro::effects::billboard_draw_calls - before;
  }
};
