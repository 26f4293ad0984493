/*
 * Checks the shadow map, its passes and the geometry that fits the light to the view. The
 * ShadowMapTest cases share the global shadow_map record with the functions under test: the test
 * fills in its light, scene box and effect, CreateShadowMap adds the texture and depth surface,
 * and the passes use them. Within a scene the calls go BeginShadowScene, map pass, receive pass,
 * EndShadowScene, and each pass is closed before the next one opens. The ShadowFocus cases need no
 * device, since they check matrices and clipped polygons directly.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "backends/d3d_effect.h"
#include "backends/d3d_texture.h"
#include "backends/shadow_map.h"
#include "d3d_fixture.h"
#include "support/demo_data.h"

namespace {

// The field order must match kColouredFvf, position and then diffuse, because draw() hands the raw
// array to the device.
struct ColouredVertex {
  float x, y, z;
  uint32_t diffuse;
};
constexpr uint32_t kColouredFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// A square on the plane y = height, `half` to each side of (x, z).
std::vector<ColouredVertex> square(float half, float height, float x = 0.0f, float z = 0.0f)
{
  // The corners are in strip order: the first three make one triangle, and the last three make the
  // other across the shared diagonal.
  return {{x - half, height, z - half, 0xFFFFFFFF},
          {x - half, height, z + half, 0xFFFFFFFF},
          {x + half, height, z - half, 0xFFFFFFFF},
          {x + half, height, z + half, 0xFFFFFFFF}};
}

class ShadowMapTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    shadow_map = new ShadowMapRecord();
  }
  void TearDown() override
  {
    // The record goes before the base fixture, while the device that its texture, depth surface
    // and effect came from is still there.
    delete shadow_map;
    shadow_map = nullptr;
    D3DFixture::TearDown();
  }
  void load_effect()
  {
    const std::string text = demo_source("shader/ShadowMap.fx");
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(D3DEffect::Create(&shadow_map->effect, write_file("ShadowMap.fx", text).c_str()), S_OK);
  }
  void camera(D3DXVECTOR3 eye, D3DXVECTOR3 at)
  {
    const D3DXVECTOR3 up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
    D3D_SetPerspective(0.8f, 1280.0f / 720.0f, 1.0f, 100.0f);
  }
  void draw(const std::vector<ColouredVertex>& strip)
  {
    dev()->SetFVF(kColouredFvf);
    dev()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip.data(), sizeof(ColouredVertex));
  }
};

TEST_F(ShadowMapTest, TheMapIsHalfFloatsWhereTheDeviceRendersThemElseFloats)
{
  // R16F is tried first, R32F when that is refused, and with both refused the call fails and
  // creates neither surface. D3DFMT_UNKNOWN marks the row that expects no texture.
  struct Case {
    std::vector<D3DFORMAT> refused;
    HRESULT result;
    D3DFORMAT format;
  } cases[] = {{{}, S_OK, D3DFMT_R16F},
               {{D3DFMT_R16F}, S_OK, D3DFMT_R32F},
               {{D3DFMT_R16F, D3DFMT_R32F}, D3DERR_NOTAVAILABLE, D3DFMT_UNKNOWN}};
  for (const Case& c : cases) {
    // Each row starts with an empty record, so a texture left by the row before cannot satisfy its
    // checks.
    delete shadow_map;
    shadow_map = new ShadowMapRecord();
    g_d3d_app->direct3d->SetRefusedFormats(c.refused);
    EXPECT_EQ(CreateShadowMap(256, 128), c.result);
    if (c.format == D3DFMT_UNKNOWN) {
      EXPECT_EQ(shadow_map->texture, nullptr);
      EXPECT_EQ(shadow_map->depth, nullptr);
      continue;
    }
    ASSERT_NE(shadow_map->texture, nullptr);
    EXPECT_EQ(shadow_map->texture->format, c.format);
    EXPECT_EQ(*shadow_map->texture->name, u"SHADOWMAP");
    ASSERT_NE(shadow_map->depth, nullptr);
    EXPECT_EQ(*shadow_map->depth->name, u"SHADOWDEPTH");
    EXPECT_EQ(shadow_map->depth->desc.Format, D3DFMT_D16);
    EXPECT_EQ(shadow_map->depth->desc.Width, 256u);
  }
}

TEST_F(ShadowMapTest, AFailedDepthSurfaceIsLoggedAndLeavesNone)
{
  // Only the depth format is refused, so the colour texture is not what makes the call fail.
  g_d3d_app->direct3d->SetRefusedFormats({D3DFMT_D16});
  // The capture has to exist before the call whose log line it is to hold.
  log_lines log;
  EXPECT_TRUE(FAILED(CreateShadowMap(64, 64)));
  EXPECT_NE(log.take().find("D3DSurface::CreateDepthStencilSurface: "), std::string::npos);
  EXPECT_EQ(shadow_map->depth, nullptr);
}

TEST_F(ShadowMapTest, PassesWithoutTheirMapOrOpenPassFail)
{
  load_effect();
  // The effect is loaded but there is no map, so neither pass may open; the end call fails because
  // no map pass is open.
  EXPECT_EQ(BeginShadowMapPass(), E_FAIL);
  EXPECT_EQ(BeginShadowReceivePass(), E_FAIL);
  EXPECT_EQ(EndShadowMapPass(), E_FAIL);
}

TEST_F(ShadowMapTest, TheSceneStatesAndTargetsComeBack)
{
  load_effect();
  ASSERT_EQ(CreateShadowMap(128, 128), S_OK);
  shadow_map->light.Direction = {0.3f, -1.0f, 0.2f};
  shadow_map->scene = {{-5, 0, -5}, {5, 2, 5}};
  camera(D3DXVECTOR3(0, 8, -8), D3DXVECTOR3(0, 0, 0));
  const D3DRENDERSTATETYPE states[11] = {D3DRS_FOGENABLE,       D3DRS_SPECULARENABLE,   D3DRS_LIGHTING,
                                         D3DRS_DITHERENABLE,    D3DRS_ZENABLE,          D3DRS_ZWRITEENABLE,
                                         D3DRS_ALPHATESTENABLE, D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,
                                         D3DRS_DESTBLEND,       D3DRS_CULLMODE};
  // Paired with states by index; the loop at the end prints the index of a state that did not come
  // back.
  const uint32_t before[11] = {TRUE, TRUE,  TRUE,         TRUE,         FALSE,     FALSE,
                               TRUE, FALSE, D3DBLEND_ONE, D3DBLEND_ONE, D3DCULL_CW};
  for (int i = 0; i < 11; ++i) dev()->SetRenderState(states[i], before[i]);
  IDirect3DSurface9* target = nullptr;
  // GetRenderTarget adds a reference here and again further down, so both pointers are released at
  // the end even though they are equal.
  dev()->GetRenderTarget(0, &target);
  const D3DVIEWPORT9 viewport = g_d3d_app->viewport;

  dev()->BeginScene();
  ASSERT_EQ(BeginShadowScene(), S_OK);
  ASSERT_EQ(BeginShadowMapPass(), S_OK);
  // The map pass shrinks the viewport to the map's own size, which makes the later check of the
  // scene's size worth having.
  EXPECT_EQ(g_d3d_app->viewport.Width, 128u);
  ASSERT_EQ(EndShadowMapPass(), S_OK);
  ASSERT_EQ(BeginShadowReceivePass(), S_OK);
  ASSERT_EQ(EndShadowReceivePass(), S_OK);
  ASSERT_EQ(EndShadowScene(), S_OK);
  dev()->EndScene();

  for (int i = 0; i < 11; ++i) {
    uint32_t now = 0;
    dev()->GetRenderState(states[i], &now);
    EXPECT_EQ(now, before[i]) << i;
  }
  IDirect3DSurface9* after = nullptr;
  dev()->GetRenderTarget(0, &after);
  EXPECT_EQ(after, target);
  EXPECT_EQ(g_d3d_app->viewport.Width, viewport.Width);
  EXPECT_EQ(g_d3d_app->viewport.Height, viewport.Height);
  d3d_release(after);
  d3d_release(target);
}

TEST_F(ShadowMapTest, ACasterDarkensTheReceiverBelowIt)
{
  load_effect();
  ASSERT_EQ(CreateShadowMap(512, 512), S_OK);
  // A field-sized floor under an evening light falling slantwise.
  shadow_map->light.Direction = {0.354f, -0.866f, 0.354f};
  // The box reaches up to y = 5 so that it takes in the raised caster as well as the floor.
  shadow_map->scene = {{-100, 0, -100}, {100, 5, 100}};
  const D3DXVECTOR3 eye(-52, 60, -90), at(0, 0, 0), up(0, 1, 0);
  D3D_SetLookAt(&eye, &at, &up);
  D3D_SetPerspective(0.5236f, 1280.0f / 720.0f, 1.0f, 2000.0f);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  D3D_SetTransform(D3DTS_WORLD, &identity);
  dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
  // With culling off, the winding of the strips does not matter.
  dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev()->SetRenderState(D3DRS_ZENABLE, TRUE);

  dev()->BeginScene();
  // The colour pass: it paints the floor white and lays down the depth that the receive pass is
  // later drawn over.
  draw(square(100, 0));
  ASSERT_EQ(BeginShadowScene(), S_OK);
  ASSERT_EQ(BeginShadowMapPass(), S_OK);
  // The matrices are set again in each pass before its draws. The last argument is false for the
  // map pass and true for the receive pass.
  SetShadowObjectMatrices(shadow_map, false, false);
  // The floor casts too, as field floors do: it must not shade itself.
  draw(square(100, 0));
  // Off the centre, so that a map read upside down or mirrored misses it.
  draw(square(5, 5, 30.0f, 0.0f));
  ASSERT_EQ(EndShadowMapPass(), S_OK);
  ASSERT_EQ(BeginShadowReceivePass(), S_OK);
  // The brightness left inside a shadow. The check below expects 77, about 255 * 0.3, which means
  // a strength of 0.7.
  shadow_map->effect->effect->SetFloat("LightAmbient", 1.0f - shadow_map->strength);
  // The receivers are drawn again over the depth of their colour pass.
  SetShadowObjectMatrices(shadow_map, false, true);
  draw(square(100, 0));
  ASSERT_EQ(EndShadowReceivePass(), S_OK);
  ASSERT_EQ(EndShadowScene(), S_OK);
  dev()->EndScene();

  // The caster's shadow lands 2.04 units further in x and in z.
  const uint32_t shaded = seen(D3DXVECTOR3(32.04f, 0, 2.04f));
  EXPECT_NEAR(int(shaded & 0xFF), 77, 3);  // white × (1 - 0.7)
  // These points must stay pure white. The one at x = -28 is about where the shadow would fall if
  // the map were mirrored in x, and the others catch a floor that shades itself.
  for (const D3DXVECTOR3& lit : {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(-28.0f, 0, 2.04f), D3DXVECTOR3(32.04f, 0, -20.0f),
                                 D3DXVECTOR3(-20.0f, 0, -20.0f)})
    EXPECT_EQ(seen(lit) & 0xFFFFFF, 0xFFFFFFu) << lit.x << " " << lit.z;
}

// Every point of the focus body lands inside the light's clip volume.
void expect_body_inside(const std::vector<D3DXVECTOR3>& body, const ShadowLightMatrices& m)
{
  // D3DX uses row vectors, so the view matrix comes first in the product.
  const D3DXMATRIX to_clip = m.view * m.projection;
  for (const D3DXVECTOR3& p : body) {
    D3DXVECTOR3 q;
    D3DXVec3TransformCoord(&q, &p, &to_clip);
    // Direct3D clip space runs from -1 to 1 in x and y but from 0 to 1 in z; the extra 0.001
    // absorbs rounding.
    EXPECT_GE(q.x, -1.001f);
    EXPECT_LE(q.x, 1.001f);
    EXPECT_GE(q.y, -1.001f);
    EXPECT_LE(q.y, 1.001f);
    EXPECT_GE(q.z, -0.001f);
    EXPECT_LE(q.z, 1.001f);
  }
}

TEST(ShadowFocus, TheFittedLightHoldsTheWholeFocusBodyForEveryCamera)
{
  // body tells whether the view meets the scene box at all. In the last row it does not and the
  // focus body is empty, yet the fitted matrices must still be finite. The third row aims a hair
  // off straight down, because a view exactly parallel to the up vector has no defined sideways
  // axis.
  struct Case {
    D3DXVECTOR3 eye, at, light;
    bool body;
  } cases[] = {
      {{0, 10, -10}, {0, 0, 0}, {0, -1, 0}, true},
      {{-3, 4, -12}, {2, 0, 3}, {0.4f, -1, 0.3f}, true},
      {{0, 10, 0}, {0, 0, 0.0001f}, {0, -1, 0}, true},  // looking along the light
      {{0, 5, 200}, {0, 5, 300}, {0, -1, 0}, false},    // looking away from the box
  };
  for (const Case& c : cases) {
    D3DXMATRIX view, projection;
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &c.eye, &c.at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 0.8f, 16.0f / 9.0f, 1.0f, 60.0f);
    ShadowSceneBox box{{-20, 0, -20}, {20, 3, 20}};
    // The box is changed by this call: in the first row its top is 3 and the eye is at height 10,
    // so it grows to at least 10. The body below is built from the grown box.
    const ShadowLightMatrices m = fit_shadow_light(c.eye, c.at, c.light, view * projection, box);
    // Walks the 16 floats of each matrix from _11 onward, as they lie one after another in memory.
    for (int i = 0; i < 16; ++i) {
      EXPECT_TRUE(std::isfinite((&m.view._11)[i]));
      EXPECT_TRUE(std::isfinite((&m.projection._11)[i]));
    }
    // The box now holds the eye.
    EXPECT_LE(box.min.y, c.eye.y);
    EXPECT_GE(box.max.y, c.eye.y);
    D3DXMATRIX inverse;
    const D3DXMATRIX view_projection = view * projection;
    D3DXMatrixInverse(&inverse, nullptr, &view_projection);
    D3DXVECTOR3 light;
    D3DXVec3Normalize(&light, &c.light);
    const std::vector<D3DXVECTOR3> body = shadow_focus_body(inverse, box, light);
    EXPECT_EQ(!body.empty(), c.body);
    expect_body_inside(body, m);
  }
}

TEST(ShadowFocus, ClippingACubeClosesTheCutWithOnePolygon)
{
  // The index bits give the corner: bit 0 is x, bit 1 is y and bit 2 is z, so c[5] is (1, 0, 1).
  const D3DXVECTOR3 c[8] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  // Faces in the order z = 0, z = 1, x = 0, x = 1, y = 0, y = 1, all wound the same way as seen
  // from outside.
  ShadowConvexObject cube = {{c[0], c[2], c[3], c[1]}, {c[4], c[5], c[7], c[6]}, {c[0], c[4], c[6], c[2]},
                             {c[1], c[3], c[7], c[5]}, {c[0], c[1], c[5], c[4]}, {c[2], c[6], c[7], c[3]}};
  // Keeps the side where the dot product with the normal is at most the distance, here x <= 0.5.
  clip_convex_object(cube, D3DXVECTOR3(1, 0, 0), 0.5f);
  ASSERT_EQ(cube.size(), 6u);  // the far face went, the cut came
  for (const ShadowPolygon& polygon : cube)
    for (const D3DXVECTOR3& p : polygon) EXPECT_LE(p.x, 0.5f);
  const ShadowPolygon& cut = cube.back();
  // The plane crosses four edges of the cube. Each is shared by two faces, but its crossing point
  // may appear only once in the cut.
  ASSERT_EQ(cut.size(), 4u);
  for (const D3DXVECTOR3& p : cut) EXPECT_FLOAT_EQ(p.x, 0.5f);
  // A plane that misses the cube leaves it whole.
  clip_convex_object(cube, D3DXVECTOR3(0, 1, 0), 5.0f);
  // All of the cube has y <= 5, so no face is dropped and no empty cut is added.
  EXPECT_EQ(cube.size(), 6u);
}

}  // namespace
