/*
 * Checks the blend presets, the 2D and 3D state guards, the filter codes, the default camera and
 * matrices, and the container that calls render nodes in priority order. The RenderStateTest cases
 * run on the fixture's device and either read states back or draw a small quad and read its
 * pixels. The other cases use plain TEST and work on memory alone. Two globals matter across
 * calls: shader_drawing_switch, which the stage override turns off and on, and order_generation,
 * which has to be raised before a container sorts again.
 */
#include <gtest/gtest.h>

#include "backends/graphics_defaults.h"
#include "backends/render_state.h"
#include "d3d_fixture.h"

namespace {

using namespace tobiro::graphic;

class RenderStateTest : public D3DFixture {
 protected:
  uint32_t rs(D3DRENDERSTATETYPE s)
  {
    uint32_t v = 0;
    dev()->GetRenderState(s, &v);
    return v;
  }
  uint32_t ss(uint32_t sampler, D3DSAMPLERSTATETYPE s)
  {
    uint32_t v = 0;
    dev()->GetSamplerState(sampler, s, &v);
    return v;
  }
  uint32_t tss(uint32_t stage, D3DTEXTURESTAGESTATETYPE s)
  {
    uint32_t v = 0;
    dev()->GetTextureStageState(stage, s, &v);
    return v;
  }
  // A w x h texture of the pixels, in rows.
  IDirect3DTexture9* texture_of(const uint32_t* px, uint32_t w, uint32_t h)
  {
    // The caller owns the returned reference and must release it.
    IDirect3DTexture9* t = nullptr;
    dev()->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &t, nullptr);
    D3DLOCKED_RECT lr;
    t->LockRect(0, &lr, nullptr, 0);
    // Rows are copied one by one because the locked surface may have a Pitch larger than 4 * w
    // bytes.
    for (uint32_t y = 0; y < h; ++y) std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, px + y * w, 4 * w);
    t->UnlockRect(0);
    return t;
  }
  // The whole texture stretched over the w x h pixels at the top left.
  void draw_textured_quad(IDirect3DTexture9* t, float w, float h)
  {
    // Direct3D 9 puts pixel centres on whole coordinates, hence the shift by half a pixel. With w
    // = 2 the quad spans -0.5 to 1.5, so pixel 0 samples at u = 0.25, the centre of the first of
    // two texels.
    struct V {
      float x, y, z, w;
      uint32_t c;
      float u, v;
    } q[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0},
              {w - 0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 1, 0},
              {-0.5f, h - 0.5f, 0, 1, 0xFFFFFFFF, 0, 1},
              {w - 0.5f, h - 0.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
    dev()->SetTexture(0, t);
    // The flags must list the fields of V in their memory order, since DrawPrimitiveUP reads the
    // raw array with sizeof(V) as its stride.
    dev()->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    dev()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(V));
  }
};

TEST_F(RenderStateTest, CaptureFindsPresetsFromOneOnward)
{
  std::shared_ptr<raw_blend_t> b;
  raw_blend_t::capture(b);
  // A fresh device matches none of the searched presets, so capture builds a new object with id -1
  // from the states it read.
  EXPECT_EQ(b->preset_id, -1);
  EXPECT_EQ(b->src_blend, uint32_t(D3DBLEND_ONE));
  raw_blend_t::preset(0)->apply();
  raw_blend_t::capture(b);
  // Preset 0 was applied but preset 1 is found: the search starts at 1, and both set the same
  // states. The pointers are compared, so capture must hand out the shared preset itself and not
  // an equal copy.
  EXPECT_EQ(b, raw_blend_t::preset(1));
  raw_blend_t::preset(6)->apply();
  raw_blend_t::capture(b);
  EXPECT_EQ(b->preset_id, 6);

  std::shared_ptr<raw_blend_ex_t> x;
  raw_blend_ex_t::capture(x);
  EXPECT_EQ(x->preset_id, -1);
  for (int id : {2, 3, 5}) {
    raw_blend_ex_t::preset(id)->apply();
    raw_blend_ex_t::capture(x);
    EXPECT_EQ(x, raw_blend_ex_t::preset(id));
  }
  // These values come from preset 5, the last one applied by the loop.
  EXPECT_EQ(tss(1, D3DTSS_COLOROP), uint32_t(D3DTOP_BLENDCURRENTALPHA));
  EXPECT_EQ(rs(D3DRS_SEPARATEALPHABLENDENABLE), 1u);
}

TEST_F(RenderStateTest, MultiplyingPresetLeavesTransparentPartsAlone)
{
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF808080, 1.0f, 0);
  // One opaque dark red texel and one fully transparent black texel.
  const uint32_t px[2] = {0xFF800000, 0x00000000};
  IDirect3DTexture9* t = texture_of(px, 2, 1);
  dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  raw_blend_ex_t::preset(5)->apply();
  dev()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  draw_textured_quad(t, 2, 1);
  const uint32_t a = pixel(0, 0), b = pixel(1, 0);
  // Texture times background: 0x80 * 0x80 / 0xFF is about 0x40 for red, and 0 * 0x80 is 0 for
  // blue. The tolerance of 1 allows for rounding.
  EXPECT_NEAR(int((a >> 16) & 0xFF), 0x40, 1);
  EXPECT_NEAR(int(a & 0xFF), 0, 1);
  // A plain multiply would turn this pixel black, as the texel's colour is 0; its zero alpha must
  // keep the grey exactly.
  EXPECT_EQ(b, 0xFF808080u);
  dev()->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(RenderStateTest, TwoDGuardInsideThreeDGuardLeavesTheThreeDState)
{
  dev()->SetRenderState(D3DRS_FOGENABLE, TRUE);
  dev()->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_POINT;
  light.Range = 5.0f;
  dev()->SetLight(0, &light);
  {
    state_guard_3d_t three;
    // The expected values are read from the device after the 3D guard has set them, so the test
    // does not depend on which values that guard picks.
    const uint32_t cull = rs(D3DRS_CULLMODE), lighting = rs(D3DRS_LIGHTING), zenable = rs(D3DRS_ZENABLE);
    const uint32_t blend = rs(D3DRS_SRCBLEND), mag1 = ss(1, D3DSAMP_MAGFILTER);
    EXPECT_EQ(lighting, uint32_t(TRUE));
    {
      state_guard_2d_t two;
      EXPECT_EQ(rs(D3DRS_LIGHTING), uint32_t(FALSE));
      EXPECT_EQ(rs(D3DRS_ZENABLE), uint32_t(FALSE));
      EXPECT_EQ(ss(0, D3DSAMP_ADDRESSU), uint32_t(D3DTADDRESS_CLAMP));
      EXPECT_EQ(rs(D3DRS_SRCBLEND), uint32_t(D3DBLEND_SRCALPHA));
      // Changing a state behind the 2D guard's back shows that it restores its saved value
      // whatever the device holds by then.
      dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR);
    }
    EXPECT_EQ(rs(D3DRS_CULLMODE), cull);
    EXPECT_EQ(rs(D3DRS_LIGHTING), lighting);
    EXPECT_EQ(rs(D3DRS_ZENABLE), zenable);
    EXPECT_EQ(rs(D3DRS_SRCBLEND), blend);
    EXPECT_EQ(ss(1, D3DSAMP_MAGFILTER), mag1);
    EXPECT_EQ(ss(0, D3DSAMP_ADDRESSU), uint32_t(D3DTADDRESS_WRAP));
    // Light 0 is overwritten as well: the 3D guard must bring back the point light and its range
    // of 5, not just render states.
    D3DLIGHT9 zero{};
    zero.Type = D3DLIGHT_SPOT;
    dev()->SetLight(0, &zero);
  }
  EXPECT_EQ(rs(D3DRS_FOGENABLE), uint32_t(TRUE));
  EXPECT_EQ(rs(D3DRS_LIGHTING), uint32_t(TRUE));
  EXPECT_EQ(ss(0, D3DSAMP_MINFILTER), uint32_t(D3DTEXF_LINEAR));
  D3DLIGHT9 back{};
  dev()->GetLight(0, &back);
  EXPECT_EQ(back.Type, uint32_t(D3DLIGHT_POINT));
  EXPECT_EQ(back.Range, 5.0f);
}

TEST_F(RenderStateTest, AStateWhoseReadFailedIsNeitherSetNorRestored)
{
  dev()->SetRenderState(D3DRS_ZENABLE, TRUE);
  dev()->SetStateReadsFail(true);
  {
    state_guard_2d_t two;
    dev()->SetStateReadsFail(false);
    // The guard would normally switch ZENABLE off, as the test above shows; since its read failed,
    // the state keeps TRUE.
    EXPECT_EQ(rs(D3DRS_ZENABLE), uint32_t(TRUE));
    // 5 is neither the old value nor the guard's, so any write by the destructor would be noticed.
    dev()->SetRenderState(D3DRS_ZENABLE, 5);
    dev()->SetStateReadsFail(true);
  }
  dev()->SetStateReadsFail(false);
  EXPECT_EQ(rs(D3DRS_ZENABLE), 5u);
}

TEST_F(RenderStateTest, FilterSettingsCodes)
{
  // Code 0 gives point, 1 gives linear, and the higher codes used here give anisotropic filtering.
  // Row three mixes them: min 5 and mag 1 give anisotropic with linear and a maximum of 16.
  // Samplers 0 and 1 must both get the result.
  struct Case {
    int min, mag;
    uint32_t fmin, fmag, aniso;
  } cases[] = {{0, 0, D3DTEXF_POINT, D3DTEXF_POINT, 1},
               {1, 1, D3DTEXF_LINEAR, D3DTEXF_LINEAR, 1},
               {5, 1, D3DTEXF_ANISOTROPIC, D3DTEXF_LINEAR, 16},
               {2, 3, D3DTEXF_ANISOTROPIC, D3DTEXF_ANISOTROPIC, 4}};
  for (const auto& c : cases) {
    apply_filter_settings(c.min, c.mag, 1);
    for (uint32_t s : {0u, 1u}) {
      EXPECT_EQ(ss(s, D3DSAMP_MINFILTER), c.fmin);
      EXPECT_EQ(ss(s, D3DSAMP_MAGFILTER), c.fmag);
      EXPECT_EQ(ss(s, D3DSAMP_MAXANISOTROPY), c.aniso);
    }
  }
}

TEST_F(RenderStateTest, InvertOverrideDrawsWhiteMinusTextureAndPutsEverythingBack)
{
  const uint32_t px[1] = {0xFF204080};
  IDirect3DTexture9* t = texture_of(px, 1, 1);
  texture_stage_override_t o;
  o.apply();
  EXPECT_EQ(shader_drawing_switch, 0);
  draw_textured_quad(t, 2, 2);
  // Each colour channel is 0xFF minus the texel: 0x20 gives 0xDF, 0x40 gives 0xBF and 0x80 gives
  // 0x7F.
  EXPECT_EQ(pixel(0, 0), 0xFFDFBF7Fu);
  o.restore();
  EXPECT_EQ(shader_drawing_switch, 1);
  EXPECT_EQ(tss(0, D3DTSS_COLOROP), uint32_t(D3DTOP_MODULATE));
  EXPECT_EQ(tss(1, D3DTSS_COLOROP), uint32_t(D3DTOP_DISABLE));
  EXPECT_EQ(tss(0, D3DTSS_CONSTANT), 0u);
  dev()->SetTexture(0, nullptr);
  t->Release();
}

TEST(GraphicsDefaults, CameraProjectionAndIdentity)
{
  D3DXVECTOR3 origin(0, 0, 0), v;
  D3DXVec3TransformCoord(&v, &origin, default_view.get());
  EXPECT_NEAR(v.x, 0.0f, 1e-4);
  EXPECT_NEAR(v.y, 0.0f, 1e-4);
  // In view space the world origin lies straight ahead at the camera's distance, 100 times the
  // square root of 2; the pitch below is a quarter of pi.
  EXPECT_NEAR(v.z, 141.42136f, 1e-3);
  EXPECT_NEAR(default_camera->distance, 141.42136f, 1e-4);
  EXPECT_NEAR(default_camera->pitch, 0.7853982f, 1e-6);
  D3DXMATRIX plain;
  D3DXMatrixPerspectiveFovLH(&plain, 0.7853982f, 1.0f, 1.0f, 2000.0f);
  // A byte comparison: the default projection must equal the result of this D3DX call to the last
  // bit.
  EXPECT_EQ(std::memcmp(default_projection.get(), &plain, sizeof plain), 0);
  EXPECT_EQ(identity_matrix().get(), identity_matrix().get());
  EXPECT_EQ(identity_matrix()->_44, 1.0f);
}

TEST(GraphicsDefaults, CopyRows)
{
  const uint8_t src[6] = {1, 2, 3, 4, 5, 6};
  uint8_t dst[16];
  // The 0xEE fill reveals which bytes copy_rows leaves alone.
  std::memset(dst, 0xEE, sizeof dst);
  // Two rows of 3 bytes, packed in src, go to row starts 8 bytes apart. Each is zero-filled to 4
  // bytes, so byte 3 becomes 0 and bytes 4 to 7 keep 0xEE.
  copy_rows(dst, src, 2, 8, 3, 4);
  const uint8_t want[16] = {1, 2, 3, 0, 0xEE, 0xEE, 0xEE, 0xEE, 4, 5, 6, 0, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(std::memcmp(dst, want, 16), 0);
  uint8_t same[6];
  copy_rows(same, src, 2, 3, 3, 3);
  EXPECT_EQ(std::memcmp(same, src, 6), 0);
}

TEST(GraphicsDefaults, LightMakeUnique)
{
  std::shared_ptr<D3DLIGHT9> empty;
  // An empty pointer receives a new light, a shared one is replaced by its own copy with the same
  // contents, and a sole owner keeps its object, as the second call on other shows.
  light_make_unique(empty);
  ASSERT_TRUE(empty);
  auto shared = std::make_shared<D3DLIGHT9>();
  shared->Range = 3.0f;
  auto other = shared;
  light_make_unique(other);
  EXPECT_NE(other, shared);
  EXPECT_EQ(other->Range, 3.0f);
  D3DLIGHT9* before = other.get();
  light_make_unique(other);
  EXPECT_EQ(other.get(), before);
}

// Writes its id to the shared list when rendered, then runs the optional callback, so a test can
// act in the middle of a dispatch.
struct recorder : tobiro::render::node_t {
  std::vector<int>* out;
  int id;
  std::function<void()> inside;
  void render(const tobiro::render::render_pass_t&) override
  {
    out->push_back(id);
    if (inside) inside();
  }
};

TEST(RenderContainer, SortsOnANewGenerationOnlyAndStably)
{
  std::vector<int> order;
  tobiro::render::container_t c;
  std::vector<std::shared_ptr<recorder>> nodes;
  const float prio[4] = {1.0f, 3.0f, 1.0f, 2.0f};
  for (int i = 0; i < 4; ++i) {
    auto n = std::make_shared<recorder>();
    n->out = &order;
    n->id = i;
    n->priority = prio[i];
    nodes.push_back(n);
    c.add(n);
  }
  const tobiro::render::render_pass_t pass{nullptr, 0, 0, false, false};
  ++tobiro::render::order_generation;
  c.dispatch(pass);
  // Higher priority comes first: 3 (id 1), 2 (id 3), then ids 0 and 2, which tie at 1 and keep the
  // order in which they were added.
  EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2}));
  nodes[0]->priority = 10.0f;
  order.clear();
  c.dispatch(pass);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2})) << "no new generation, no re-sort";
  // The container does not keep its nodes alive: dropping this last owner removes id 3 from the
  // output and, after the dispatch, from size().
  nodes[3].reset();
  bool nested = false;
  nodes[1]->inside = [&] {
    // Lets node 1 start one nested dispatch only; without the flag it would recurse without end.
    if (std::exchange(nested, true)) return;
    ++tobiro::render::order_generation;
    c.dispatch(pass);
  };
  order.clear();
  c.dispatch(pass);
  // Node 1 runs, its nested dispatch gives 1, 0, 2, and the outer one goes on with 0, 2. Node 0
  // now has priority 10 and would come first after a sort, so a generation raised during a
  // dispatch must not reorder the list being walked.
  EXPECT_EQ(order, (std::vector<int>{1, 1, 0, 2, 0, 2}));
  EXPECT_EQ(c.size(), 3u);
}

}  // namespace
