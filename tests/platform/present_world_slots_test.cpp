// Lit models drawn one after another, each with its own world matrix and
// material, solid or half clear, go to GL together. They must look exactly
// as when each is drawn on its own, and a frame redrawn only where a model
// moved or took another material must show what the whole frame shows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d_test_device.h"
#include "platform/d3dx9_math.h"
#include "support/surface_pixels.h"

namespace {

struct LitVertex {
  float x, y, z;
  float nx, ny, nz;
};
constexpr uint32_t kFvfLit = D3DFVF_XYZ | D3DFVF_NORMAL;

// How the tiles of a field look: solid, or half clear and blended over
// what lies behind them.
struct FieldLook {
  const char* name;
  float alpha;
  bool blend;
};
constexpr FieldLook kLooks[] = {{"solid", 1.0f, false}, {"half clear", 0.5f, true}};

D3DMATERIAL9 material(float r, float g, float b, float power, float alpha)
{
  D3DMATERIAL9 m{};
  m.Diffuse = {r, g, b, alpha};
  m.Ambient = {r * 0.5f, g * 0.5f, b * 0.5f, 1.0f};
  m.Specular = {0.6f, 0.6f, 0.6f, 1.0f};
  m.Emissive = {0.05f * b, 0.05f * r, 0.05f * g, 1.0f};
  m.Power = power;
  return m;
}

// Twenty tiles of a field, more than one batch of models holds: each turned
// and tilted its own way (so that its normals light it differently), the
// tiles alternating between two materials. In frame `k` one tile is moved
// and another takes a third material. `apart` draws each tile as a batch of
// its own, by a state change between them that changes no pixel.
void draw_field(IDirect3DDevice9Ex* dev, const FieldLook& look, int k, bool apart)
{
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
  D3DXMATRIX view, proj;
  const D3DXVECTOR3 eye{0.0f, 7.0f, -10.0f}, at{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&proj, 0.9f, 1280.0f / 720.0f, 0.5f, 100.0f);
  dev->SetTransform(D3DTS_VIEW, &view);
  dev->SetTransform(D3DTS_PROJECTION, &proj);
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1.0f, 0.95f, 0.9f, 1.0f};
  light.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
  light.Ambient = {0.2f, 0.2f, 0.25f, 1.0f};
  light.Direction = {0.3f, -1.0f, 0.5f};
  dev->SetLight(0, &light);
  dev->LightEnable(0, TRUE);
  dev->SetRenderState(D3DRS_LIGHTING, TRUE);
  dev->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
  dev->SetRenderState(D3DRS_AMBIENT, 0xFF202020);
  dev->SetRenderState(D3DRS_ZENABLE, TRUE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->SetTexture(0, nullptr);
  dev->SetFVF(kFvfLit);
  if (look.blend) {
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  }
  const float a = look.alpha;
  const D3DMATERIAL9 materials[3] = {material(0.8f, 0.3f, 0.2f, 8.0f, a), material(0.2f, 0.6f, 0.9f, 20.0f, a),
                                     material(0.9f, 0.9f, 0.1f, 4.0f, a)};
  const LitVertex tile[4] = {
      {-0.6f, 0, -0.6f, 0, 1, 0}, {0.6f, 0, -0.6f, 0, 1, 0}, {-0.6f, 0, 0.6f, 0, 1, 0}, {0.6f, 0, 0.6f, 0, 1, 0}};
  for (int cell = 0; cell < 20; ++cell) {
    D3DXMATRIX turn, tilt, shift, turned, world;
    const float x = float(cell % 5 - 2) * 1.6f + (cell == k * 7 % 20 ? 0.5f : 0.0f), z = float(cell / 5 - 2) * 1.6f;
    D3DXMatrixRotationY(&turn, 0.2f * float(cell));
    D3DXMatrixRotationX(&tilt, 0.15f * float(cell % 4) - 0.2f);
    D3DXMatrixTranslation(&shift, x, 0.1f * float(cell % 3), z);
    D3DXMatrixMultiply(&world, D3DXMatrixMultiply(&turned, &turn, &tilt), &shift);
    dev->SetTransform(D3DTS_WORLD, &world);
    dev->SetMaterial(&materials[cell == k % 20 ? 2 : cell % 2]);
    if (apart) {
      dev->SetRenderState(D3DRS_FOGCOLOR, 0xFF000000u | uint32_t(cell));
      dev->SetRenderState(D3DRS_FOGCOLOR, 0);
    }
    dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, tile, sizeof tile[0]);
  }
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  dev->LightEnable(0, FALSE);
  ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
}

}  // namespace

TEST(PresentWorldSlots, ModelsDrawnTogetherShowWhatEachDrawnApartShows)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  constexpr int kFrames = 6;
  for (const FieldLook& look : kLooks) {
    SCOPED_TRACE(look.name);
    t.fresh(0xFF000000);
    // Read only from the window: a read of the device would open the next
    // frame, which is then drawn whole.
    draw_field(dev, look, kFrames, false);
    std::vector<std::vector<uint32_t>> redrawn;
    for (int k = 0; k < kFrames; ++k) {
      draw_field(dev, look, k, false);
      redrawn.push_back(t.shown_picture());
    }
    for (int k = 0; k < kFrames; ++k) {
      t.pixel(0, 0);
      draw_field(dev, look, k, false);
      const std::vector<uint32_t> together = t.shown_picture();
      EXPECT_EQ(picture_difference(redrawn[size_t(k)], together, 1280), "") << "partly redrawn, frame " << k;
      t.pixel(0, 0);
      draw_field(dev, look, k, true);
      EXPECT_EQ(picture_difference(t.shown_picture(), together, 1280), "") << "drawn apart, frame " << k;
    }
    EXPECT_NE(redrawn[0], redrawn[1]) << "the frames differ";
  }
}
