// Procedural effect models: their grids, gradients, the model effect's
// tracks and matrix, shattering, and drawing on the offscreen device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "billboard_fixture.h"
#include "effects/effect_model.h"
#include "effects/procedural_model.h"
#include "effects/triangle_billboard.h"

using tobiro::effects::C3DModel;
using tobiro::effects::CBasicVertexBuffer;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffectModel;
using tobiro::effects::CEffectView;
using tobiro::effects::CTriangle;
using tobiro::effects::effect_from_handle;
using tobiro::effects::effect_handle;
using tobiro::effects::effect_handle_t;
using tobiro::effects::model_vertex_t;
using tobiro::effects::ModelParam;
using tobiro::effects::tween_color;
using tobiro::effects::tween_float;
using tobiro::effects::tween_none;
using tobiro::effects::update_all_effects;
using tobiro::effects::vertex_mgr_table;

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
constexpr int kLayer = 9;  // a layer that keeps the device's states

// Takes a copy of the vertices, so a test can hold an earlier state and compare it after an
// update. The model must have been built, as its buffers are read without a check.
std::vector<model_vertex_t> vertices_of(const C3DModel& m)
{
  const auto& bytes = m.buffers->vertices.buffer->bytes();
  std::vector<model_vertex_t> out(m.vertex_count());
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(model_vertex_t));
  return out;
}

std::vector<uint16_t> indices_of(const C3DModel& m)
{
  const auto& bytes = m.buffers->indices.buffer->bytes();
  std::vector<uint16_t> out(m.index_count());
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

// The alpha of the first vertex of each ring.
std::vector<uint32_t> ring_alphas(const C3DModel& m)
{
  std::vector<uint32_t> out;
  const auto v = vertices_of(m);
  // A ring holds segments + 1 vertices because the seam column is repeated, and there are rings +
  // 1 rows of them. With 4 segments, ring 2 starts at vertex 10.
  for (uint32_t r = 0; r <= m.rings; ++r) out.push_back(v[r * (m.segments + 1)].colour >> 24);
  return out;
}

class ProceduralModelTest : public BillboardTest {
 protected:
  // Looks straight down on the origin from 10 units up.
  void look_down()
  {
    // The view runs along y, so up has to be another axis: a look-at matrix cannot be formed from
    // parallel view and up vectors.
    const D3DXVECTOR3 eye(0, 10, 0), at(0, 0, 0), up(0, 0, 1);
    D3D_SetLookAt(&eye, &at, &up);
  }
};

TEST_F(ProceduralModelTest, ACylinderOfThirtyTwoSegmentsIsOneBandWithASeam)
{
  // 33 columns in 2 rings make 66 vertices, and 32 quads of 2 triangles make 192 indices. The
  // first quad joins vertices 0 and 1 to 33 and 34 below them.
  C3DModel m;
  ASSERT_TRUE(m.BuildCylinder(32, 0.5f, 1.0f));
  ASSERT_EQ(m.vertex_count(), 66u);
  ASSERT_EQ(m.index_count(), 192u);
  const auto i = indices_of(m);
  EXPECT_EQ(std::vector<uint16_t>(i.begin(), i.begin() + 6), (std::vector<uint16_t>{0, 1, 33, 1, 34, 33}));
  const auto v = vertices_of(m);
  EXPECT_NEAR(v[0].x, 0.0f, 1e-6f);
  EXPECT_EQ(v[0].y, 1.0f) << "ring 0 at the top";
  EXPECT_NEAR(v[0].z, -0.5f, 1e-6f) << "starting at -pi/2 with radius r0";
  EXPECT_NEAR(v[32].x, v[0].x, 1e-6f) << "the seam repeats column 0";
  EXPECT_EQ(v[32].u, 1.0f);
  EXPECT_EQ(v[33].y, 0.0f);
  EXPECT_NEAR(v[33].z, -1.0f, 1e-6f) << "ring 1 at the bottom with radius r1";
  EXPECT_EQ(v[33].v, 1.0f);
}

TEST_F(ProceduralModelTest, AYScaleOfZeroFlattensTheBandIntoAnAnnulus)
{
  // Scaling y by 0 drops both rings into the plane y = 0: ring 0 becomes the inner edge at 0.5 and
  // ring 1 the outer edge at 1.
  ModelParam param;
  param.scale = {1, 0, 1};
  auto* ring = new CEffectModel(10.0, param, kLayer);
  ASSERT_TRUE(ring->model.BuildCylinder(32, 0.5f, 1.0f));
  const D3DXMATRIX world = ring->WorldMatrix();
  for (const model_vertex_t& v : vertices_of(ring->model)) {
    D3DXVECTOR3 p(v.x, v.y, v.z);
    D3DXVec3TransformCoord(&p, &p, &world);
    EXPECT_EQ(p.y, 0.0f);
    // v is 0 on ring 0 and 1 on ring 1, which picks the radius to expect.
    EXPECT_NEAR(std::hypot(p.x, p.z), v.v == 0.0f ? 0.5f : 1.0f, 1e-5f);
  }
  look_down();
  frame(kLayer);
  // From 10 units away a unit covers about 87 pixels, so 65 pixels is radius 0.75 and 100 pixels
  // is about 1.15.
  EXPECT_EQ(pixel(640, 360), kBlack) << "the hole";
  EXPECT_EQ(pixel(640 + 65, 360), kWhite) << "radius 0.75";
  EXPECT_EQ(pixel(640, 360 - 65), kWhite);
  EXPECT_EQ(pixel(640 + 100, 360), kBlack) << "outside radius 1";
}

TEST_F(ProceduralModelTest, BuffersKeepAnEqualCountAndCopyWhatFitsOnAResize)
{
  CBasicVertexBuffer b;
  ASSERT_TRUE(b.Resize(2));
  const model_vertex_t first[2] = {{1, 2, 3, 0xAABBCCDDu, 4, 5}, {6, 7, 8, 0x11223344u, 9, 10}};
  // Writes straight into the buffer's memory instead of locking it; bytes() gives read-only
  // access, hence the cast.
  std::memcpy(const_cast<uint8_t*>(b.buffer->bytes().data()), first, sizeof first);
  IDirect3DVertexBuffer9* kept = b.buffer;
  ASSERT_TRUE(b.Resize(2));
  EXPECT_EQ(b.buffer, kept) << "an equal count keeps the buffer";
  ASSERT_TRUE(b.Resize(3));
  EXPECT_NE(b.buffer, kept);
  EXPECT_EQ(std::memcmp(b.buffer->bytes().data(), first, sizeof first), 0);
  ASSERT_TRUE(b.Resize(1));
  EXPECT_EQ(std::memcmp(b.buffer->bytes().data(), first, sizeof first[0]), 0);

  // The resizes above replaced the buffer, so the pointer is read again before the budget of 1
  // makes creation fail. The budget goes back to 0 once both failures are checked.
  kept = b.buffer;
  g_d3d_app->direct3d->SetVideoMemoryBudget(1);
  EXPECT_FALSE(b.Resize(4));
  EXPECT_EQ(b.buffer, kept) << "a failed creation keeps the old buffer";
  C3DModel m;
  EXPECT_FALSE(m.BuildCylinder(8, 1, 1));
  g_d3d_app->direct3d->SetVideoMemoryBudget(0);
  ASSERT_TRUE(b.Resize(0));
  EXPECT_EQ(b.buffer, nullptr);

  // Capturing has to start before the call whose message is checked. The vertex count would be 257
  // * 257 = 66049, above the 65536 that 16-bit indices can reach.
  log_lines log;
  EXPECT_FALSE(m.Allocate(256, 256)) << "257 x 257 vertices do not fit 16-bit indices";
  EXPECT_NE(log.take().find("more than 65536 vertices"), std::string::npos);
}

TEST_F(ProceduralModelTest, GradientsGoRingByRingAndClamp)
{
  C3DModel m;
  ASSERT_TRUE(m.BuildSphere(4, 4, 0.0f, 3.1415927f));
  // Both ends are the same colour, so every vertex shows the conversion itself: -0.5 becomes 0, 2
  // becomes 255, and 0.5 becomes 127.5, rounded up to 0x80.
  ASSERT_TRUE(m.SetColorGradient({-0.5f, 2.0f, 0.5f, 1.0f}, {-0.5f, 2.0f, 0.5f, 1.0f}, ease_linear));
  for (const model_vertex_t& v : vertices_of(m)) EXPECT_EQ(v.colour, 0xFF00FF80u) << "clamped to 0 and 255, rounded";
  EXPECT_EQ(m.base_colour, 0xFF00FF80u);

  ASSERT_TRUE(m.SetColorGradient({1, 0, 0, 1}, {0, 0, 1, 1}, ease_linear));
  // Four segments make five vertices in a ring, so vertex 10 opens ring 2, halfway from red to
  // blue, and vertex 24 is the last one.
  const auto v = vertices_of(m);
  EXPECT_EQ(v[0].colour, 0xFFFF0000u);
  EXPECT_EQ(v[2 * 5].colour, 0xFF800080u) << "the middle ring: 127.5 rounds up";
  EXPECT_EQ(v[4 * 5 + 4].colour, 0xFF0000FFu);

  struct row {
    int32_t a0, a1;
    std::vector<uint32_t> want;
  };
  // Alphas are cut down where colours are rounded: 255 / 4 = 63.75 gives 63. Clamping comes after
  // interpolation: -100 to 400 runs -100, 25, 150, 275, 400 and then becomes 0, 25, 150, 255, 255.
  // Clamping the two ends first would repeat the first row.
  for (const row& r : {row{0, 255, {0, 63, 127, 191, 255}}, row{-100, 400, {0, 25, 150, 255, 255}}}) {
    ASSERT_TRUE(m.SetAlphaGradient(r.a0, r.a1, ease_linear));
    EXPECT_EQ(ring_alphas(m), r.want) << r.a0 << ".." << r.a1;
  }
  EXPECT_EQ(vertices_of(m)[0].colour & 0xFFFFFFu, 0xFF0000u) << "the colour bytes stay";
}

// An on_end callback that answers true, which keeps the effect alive past its lifetime. It counts
// its calls in on_end_arg.
bool keep_going(CEffectModel* m)
{
  ++m->on_end_arg;
  return true;
}

TEST_F(ProceduralModelTest, TheModelEffectRunsItsTracksAndEndsAtItsLifetime)
{
  ModelParam param;
  param.position = {1, 2, 3};
  param.colour = 0x80FFFFFFu;
  param.colour2 = 0x80FFFFFFu;
  auto* still = new CEffectModel(1.0, param, kLayer);
  ASSERT_TRUE(still->model.BuildCylinder(8, 1, 1));
  const auto before = vertices_of(still->model);
  update_all_effects(0.0);
  update_all_effects(0.5);
  EXPECT_EQ(std::memcmp(vertices_of(still->model).data(), before.data(), before.size() * sizeof before[0]), 0)
      << "no track set changes nothing";
  EXPECT_EQ(still->position.y, 2.0f);
  // The handle is taken while the effect lives, since the pointer must not be used after the next
  // update. A handle to an ended effect resolves to null.
  const effect_handle_t handle = effect_handle(still);
  update_all_effects(0.5);
  EXPECT_EQ(effect_from_handle(handle), nullptr) << "ended at its lifetime";

  // The second update reaches the lifetime of 0.5 and asks for the first time; the third asks
  // again, which makes 2.
  auto* kept = new CEffectModel(0.5, param, kLayer);
  kept->on_end = keep_going;
  update_all_effects(0.0);
  update_all_effects(0.5);
  update_all_effects(0.5);
  EXPECT_EQ(kept->on_end_arg, 2u) << "asked again each frame while it answers true";
}

TEST_F(ProceduralModelTest, AnAlphaOfZeroIsWrittenOnceAndColoursFollowTheirTracks)
{
  ModelParam param;
  param.colour = 0xFF102030u;
  param.colour2 = 0x80102030u;
  auto* fading = new CEffectModel(10.0, param, kLayer);
  ASSERT_TRUE(fading->model.BuildCylinder(8, 1, 1));
  fading->alpha_track.callback = tween_float;
  fading->alpha_track.ease = easing_table[0];  // constant 1: straight to p1
  fading->alpha_track.p1[0] = 0.0f;
  update_all_effects(0.0);
  for (const model_vertex_t& v : vertices_of(fading->model)) EXPECT_EQ(v.colour, 0x00102030u);
  EXPECT_EQ(fading->colour >> 24, 0u);
  EXPECT_EQ(fading->colour2 >> 24, 0u);
  // A later frame with the same alphas must leave the vertices alone.
  auto* first =
      reinterpret_cast<model_vertex_t*>(const_cast<uint8_t*>(fading->model.buffers->vertices.buffer->bytes().data()));
  // Plants an alpha the effect would not write itself, so a second write would show up as 0 in
  // place of 0x7F.
  first->colour = 0x7F102030u;
  update_all_effects(0.1);
  EXPECT_EQ(vertices_of(fading->model)[0].colour, 0x7F102030u);

  // The alpha track is switched off so that the colour tracks alone decide what the vertices hold.
  fading->alpha_track.callback = tween_none;
  const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
  fading->colour_track.callback = tween_color;
  fading->colour_track.ease = easing_table[0];
  std::memcpy(fading->colour_track.p1, red, sizeof red);
  // Copying the track brings its callback and easing along; the target is then replaced with blue.
  fading->colour2_track = fading->colour_track;
  std::memcpy(fading->colour2_track.p1, blue, sizeof blue);
  update_all_effects(0.1);
  const auto v = vertices_of(fading->model);
  // Eight segments make nine vertices in a ring, so vertex 9 opens the second and last ring.
  EXPECT_EQ(v[0].colour, 0xFFFF0000u) << "the first ring";
  EXPECT_EQ(v[9].colour, 0xFF0000FFu) << "the last ring";
  std::memcpy(fading->colour2_track.p1, red, sizeof red);
  update_all_effects(0.1);
  for (const model_vertex_t& w : vertices_of(fading->model)) EXPECT_EQ(w.colour, 0xFFFF0000u) << "equal colours";
  EXPECT_EQ(fading->model.base_colour, 0xFFFF0000u);
}

TEST_F(ProceduralModelTest, TheWorldMatrixTurnsAboutTheAxisStandsOnItOrFacesTheViewer)
{
  CEffectView::Begin();
  CEffectModel m(1.0, ModelParam{}, kLayer);
  // Captures m by reference, so a call sees the settings made just before it.
  // D3DXVec3TransformNormal ignores translation, which leaves the turn alone to be checked.
  const auto up_goes_to = [&m] {
    const D3DXMATRIX w = m.WorldMatrix();
    D3DXVECTOR3 up(0, 1, 0), x(1, 0, 0);
    D3DXVec3TransformNormal(&up, &up, &w);
    D3DXVec3TransformNormal(&x, &x, &w);
    return std::pair{up, x};
  };
  m.angle = 1.5707964f;
  auto [up, x] = up_goes_to();
  EXPECT_NEAR(x.z, -1.0f, 1e-5f) << "a quarter turn about the default axis y";
  m.angle = 0.0f;
  m.align_to_axis = true;
  // The axis is 2 long, yet up must come out with length 1, so the matrix has to normalise it.
  m.axis = {2, 0, 0};
  std::tie(up, x) = up_goes_to();
  EXPECT_NEAR(up.x, 1.0f, 1e-5f) << "up stands along the axis";
  m.align_to_axis = false;
  m.axis = {0, 1, 0};
  m.face_camera = true;
  std::tie(up, x) = up_goes_to();
  EXPECT_NEAR(up.z, -1.0f, 1e-5f) << "up points back at the camera at z = -10";
}

TEST_F(ProceduralModelTest, ShatterTurnsEveryTriangleIntoAPieceFlyingOutThroughItsCentroid)
{
  C3DModel m;
  ASSERT_TRUE(m.BuildCylinder(32, 1.0f, 1.0f));
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, 5, 0, 0);
  // The centre is the mean of every vertex, the seam's repeated column too.
  D3DXVECTOR3 centre;
  // The corners are moved by 5 in x to match the world matrix handed to Shatter. Counting the
  // repeated column pulls the mean slightly towards the seam.
  for (const model_vertex_t& v : vertices_of(m)) centre = centre + D3DXVECTOR3(v.x + 5, v.y, v.z) * (1.0f / 66);
  ASSERT_TRUE(m.Shatter(nullptr, 4, &world, nullptr, 1.0, 2.0f));
  ASSERT_NE(vertex_mgr_table[4], nullptr);
  std::vector<CTriangle*> pieces;
  // A billboard of another class becomes null here and is caught by the ASSERT in the loop below.
  // 32 quads of two triangles give the 64 pieces.
  for (CBillboard* b : vertex_mgr_table[4]->entries) pieces.push_back(dynamic_cast<CTriangle*>(b));
  ASSERT_EQ(pieces.size(), 64u);
  update_all_effects(0.0);
  // 0.25 seconds is shorter than the least lifetime of 0.7, so the pieces are still there to be
  // read.
  update_all_effects(0.25);
  for (const CTriangle* t : pieces) {
    ASSERT_NE(t, nullptr);
    const D3DXVECTOR3 sum = t->corners[0] + t->corners[1] + t->corners[2];
    EXPECT_NEAR(D3DXVec3Length(&sum), 0.0f, 1e-5f) << "corners around the centroid";
    const D3DXVECTOR3 out = t->initial.position - centre, moved = t->current.position - t->initial.position;
    D3DXVECTOR3 side;
    // A cross product near zero means the piece moves along the line from the centre through its
    // starting point; the positive dot product rules out the inward direction.
    D3DXVec3Cross(&side, &out, &moved);
    EXPECT_GT(D3DXVec3Dot(&out, &moved), 0.0f) << "away from the centre";
    EXPECT_NEAR(D3DXVec3Length(&side), 0.0f, 1e-4f) << "along the line through its centroid";
    EXPECT_GE(t->lifetime, 0.7);
    EXPECT_LT(t->lifetime, 1.3);
  }
}

TEST_F(ProceduralModelTest, ModelBuffersSurviveADeviceReset)
{
  auto* ball = new CEffectModel(10.0, ModelParam{}, kLayer);
  // The sphere is built once, before the reset, and not rebuilt by the test. A white centre
  // afterwards therefore shows that its vertices and indices came through.
  ASSERT_TRUE(ball->model.BuildSphere(16, 8, 0.0f, 3.1415927f));
  frame(kLayer);
  ASSERT_EQ(pixel(640, 360), kWhite);
  ASSERT_EQ(lose_and_reset(), S_OK);
  // A reset device starts from default states; the scene sets its camera again.
  const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
  D3D_SetLookAt(&eye, &at, &up);
  D3D_SetPerspective(0.785398f, 1280.0f / 720.0f, 1.0f, 100.0f);
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  frame(kLayer);
  EXPECT_EQ(pixel(640, 360), kWhite);
  // This pixel is 260 above the centre, about 3 units at this distance and well off the ball.
  // Black here shows that the white centre is the ball and not a filled screen.
  EXPECT_EQ(pixel(640, 100), kBlack);
}

}  // namespace
